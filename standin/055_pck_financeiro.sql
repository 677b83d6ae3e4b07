-- PCK_FINANCEIRO: the ERP's financial package (due dates).
-- This is the package's one script: a second CREATE OR REPLACE PACKAGE would
-- drop every routine declared here, so each subject that needs a routine of
-- PCK_FINANCEIRO adds it to the package below, in a block of its own in the
-- spec and in the body, and lists the routine's arguments in ALL_ARGUMENTS at
-- the end of this script.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_FINANCEIRO AS
  -- ---- Order upload (SincronizarPedido) ----
  PROCEDURE P_GERA_VENCIMENTO(V_CD_FORMA_PAGTO NUMBER, V_CD_TIPO_PAGTO NUMBER, V_DT_ENTRADA VARCHAR2,
                              V_CD_TRANSPORTADORA VARCHAR2, V_VL_FRETE NUMBER, V_CODIGO NUMBER, V_NREG NUMBER,
                              V_TIPO VARCHAR2);
  -- ---- end of order upload ----
END;
$$

CREATE OR REPLACE PACKAGE BODY PCK_FINANCEIRO AS
  -- ---- Order upload (SincronizarPedido) ----
  -- Replaces the due dates of a document: the payment form's NR_PARCELAS
  -- installments, DIAS_INTERVALO days apart from V_DT_ENTRADA ('DD/MM/YYYY'),
  -- sharing the document's net total (its VL_TOTAL_PECAS while no net total
  -- was computed) in cents, the last one taking what the division leaves. An
  -- unknown kind, document or payment form, or an unreadable date, is an
  -- error; nothing is written before the checks.
  PROCEDURE P_GERA_VENCIMENTO(V_CD_FORMA_PAGTO NUMBER, V_CD_TIPO_PAGTO NUMBER, V_DT_ENTRADA VARCHAR2,
                              V_CD_TRANSPORTADORA VARCHAR2, V_VL_FRETE NUMBER, V_CODIGO NUMBER, V_NREG NUMBER,
                              V_TIPO VARCHAR2) AS
    v_doc       DOCUMENTO_MOBILE_TABELA%ROWTYPE;
    v_parcelas  NUMBER;
    v_intervalo NUMBER;
    v_primeiro  DATE;
    v_total     NUMBER;
    v_parcela   NUMBER;
  BEGIN
    BEGIN
      SELECT * INTO v_doc FROM DOCUMENTO_MOBILE_TABELA WHERE TIPO = V_TIPO;
    EXCEPTION WHEN NO_DATA_FOUND THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tipo de documento inválido';
    END;
    EXECUTE IMMEDIATE 'SELECT COUNT(*), MAX(NVL(VL_TOTAL_LIQUIDO, NVL(VL_TOTAL_PECAS, 0))) INTO @documentos, @total' ||
                      ' FROM ' || v_doc.TABELA || ' WHERE ' || v_doc.CHAVE || ' = ?' USING V_CODIGO;
    IF @documentos = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Documento não encontrado para os vencimentos';
    END IF;
    BEGIN
      SELECT NVL(NR_PARCELAS, 1), NVL(DIAS_INTERVALO, 30) INTO v_parcelas, v_intervalo
        FROM FORMAS_DE_PAGAMENTO WHERE CD_FORMA_PAGTO = V_CD_FORMA_PAGTO;
    EXCEPTION WHEN NO_DATA_FOUND THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Forma de pagamento não cadastrada';
    END;
    v_primeiro := TO_DATE(V_DT_ENTRADA, 'DD/MM/YYYY');
    IF v_primeiro IS NULL OR v_parcelas < 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data de entrada ou parcelas inválidas';
    END IF;
    v_total := @total;
    v_parcela := TRUNCATE(v_total / v_parcelas, 2);
    DELETE FROM VENCIMENTO_PEDIDO WHERE TIPO_PEDIDO = V_TIPO AND CODIGO = V_CODIGO;
    FOR i IN 1 .. v_parcelas LOOP
      INSERT INTO VENCIMENTO_PEDIDO (TIPO_PEDIDO, CODIGO, PARCELA, DT_VENCIMENTO, VALOR, CD_FORMA_PAGTO,
                                     CD_TIPO_PAGTO, CD_TRANSPORTADORA, VL_FRETE)
      VALUES (V_TIPO, V_CODIGO, i, v_primeiro + INTERVAL ((i - 1) * v_intervalo) DAY,
              CASE WHEN i = v_parcelas THEN v_total - v_parcela * (v_parcelas - 1) ELSE v_parcela END,
              V_CD_FORMA_PAGTO, V_CD_TIPO_PAGTO, V_CD_TRANSPORTADORA, V_VL_FRETE);
    END LOOP;
  END;
  -- ---- end of order upload ----
END;
$$

DELIMITER ;

-- ---- Order upload ----
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_FINANCEIRO', 'P_GERA_VENCIMENTO', 'V_CD_FORMA_PAGTO', 1, 1, 'NUMBER', 'IN'),
  ('PCK_FINANCEIRO', 'P_GERA_VENCIMENTO', 'V_CD_TIPO_PAGTO', 2, 2, 'NUMBER', 'IN'),
  ('PCK_FINANCEIRO', 'P_GERA_VENCIMENTO', 'V_DT_ENTRADA', 3, 3, 'VARCHAR2', 'IN'),
  ('PCK_FINANCEIRO', 'P_GERA_VENCIMENTO', 'V_CD_TRANSPORTADORA', 4, 4, 'VARCHAR2', 'IN'),
  ('PCK_FINANCEIRO', 'P_GERA_VENCIMENTO', 'V_VL_FRETE', 5, 5, 'NUMBER', 'IN'),
  ('PCK_FINANCEIRO', 'P_GERA_VENCIMENTO', 'V_CODIGO', 6, 6, 'NUMBER', 'IN'),
  ('PCK_FINANCEIRO', 'P_GERA_VENCIMENTO', 'V_NREG', 7, 7, 'NUMBER', 'IN'),
  ('PCK_FINANCEIRO', 'P_GERA_VENCIMENTO', 'V_TIPO', 8, 8, 'VARCHAR2', 'IN');
-- ---- end of order upload ----
