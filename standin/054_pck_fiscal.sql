-- PCK_FISCAL: the ERP's fiscal package (taxes, invoice dates).
-- This is the package's one script: a second CREATE OR REPLACE PACKAGE would
-- drop every routine declared here, so each subject that needs a routine of
-- PCK_FISCAL adds it to the package below, in a block of its own in the package header
-- and in the body, and lists the routine's arguments in ALL_ARGUMENTS at the
-- end of this script.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_FISCAL AS
  -- ---- Order upload (SincronizarPedido) ----
  PROCEDURE P_CALCULA_IMPOSTO(V_TABELA VARCHAR2, V_CODIGO NUMBER, V_NREG NUMBER, V_ID NUMBER);
  -- ---- end of order upload ----

  -- ---- Order history (GetListaHistorico_Pedido) ----
  FUNCTION F_RETORNA_DATA_NF(V_CHAVE NUMBER, V_SEQUENCIA NUMBER, V_TIPO VARCHAR2) RETURN DATE;
  -- ---- end of order history ----
END;
$$

CREATE OR REPLACE PACKAGE BODY PCK_FISCAL AS
  -- ---- Order upload (SincronizarPedido) ----
  -- The SQL text of a tax: V_BASE × the rate column V_ALIQUOTA (percent),
  -- rounded by ABNT to cents.
  FUNCTION F_IMPOSTO_SQL(V_BASE VARCHAR2, V_ALIQUOTA VARCHAR2) RETURN VARCHAR2 AS
  BEGIN
    RETURN 'PCK_UTILITARIOS.F_ROUND_ABNT((' || V_BASE || ') * NVL(' || V_ALIQUOTA || ', 0) / 100, 2, ''S'')';
  END;

  -- Taxes of one document. V_TABELA is a tax tag of DOCUMENTO_MOBILE_TABELA:
  -- a pieces tag ('COTACAO-P', 'VENDAS BALCAO', ...) taxes every piece on its
  -- value (price × quantity + surcharge − discount) with its product's rates;
  -- a composed product's taxes go to its components, each on its share of
  -- the piece's value. A services tag ('COTACAO-S', ...) computes each
  -- service's ISS. An unknown tag or document is an error; nothing is
  -- written before the checks.
  PROCEDURE P_CALCULA_IMPOSTO(V_TABELA VARCHAR2, V_CODIGO NUMBER, V_NREG NUMBER, V_ID NUMBER) AS
    v_doc  DOCUMENTO_MOBILE_TABELA%ROWTYPE;
    v_base VARCHAR2(1000);
    v_componente VARCHAR2(1000);
    v_sql VARCHAR2(8000);
  BEGIN
    BEGIN
      SELECT * INTO v_doc FROM DOCUMENTO_MOBILE_TABELA WHERE IMPOSTO_PECAS = V_TABELA OR IMPOSTO_SERVICOS = V_TABELA;
    EXCEPTION WHEN NO_DATA_FOUND THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tabela de imposto inválida';
    END;
    EXECUTE IMMEDIATE 'SELECT COUNT(*) INTO @documentos FROM ' || v_doc.TABELA || ' WHERE ' || v_doc.CHAVE || ' = ?'
      USING V_CODIGO;
    IF @documentos = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Documento não encontrado para o cálculo de impostos';
    END IF;
    IF v_doc.IMPOSTO_SERVICOS = V_TABELA THEN
      v_sql :=
        'UPDATE ' || v_doc.TABELA_SERVICOS || ' S JOIN SERVICO SV ON SV.CD_SERVICO = S.CD_SERVICO SET S.VL_ISS = ' ||
        F_IMPOSTO_SQL('NVL(S.VL_TOTAL, 0) - NVL(S.VL_DESCONTO, 0) + NVL(S.VL_ACRESCIMO, 0)', 'SV.ALIQ_ISS') ||
        ' WHERE S.' || v_doc.CHAVE || ' = ?';
      EXECUTE IMMEDIATE v_sql USING V_CODIGO;
      RETURN;
    END IF;
    v_base := 'PCK_UTILITARIOS.F_ROUND_ABNT(DECODE(NVL(PC.VL_INFO_AGENCIAMENTO, 0), 0, PC.VL_UNITARIO,' ||
              ' PC.VL_INFO_AGENCIAMENTO) * PC.' || v_doc.COLUNA_QUANTIDADE || ', 2, ''S'')' ||
              ' + NVL(PC.VL_ACRESCIMO, 0) - NVL(PC.VL_DESCONTO, 0)';
    v_sql :=
      'UPDATE ' || v_doc.TABELA_PECAS || ' PC JOIN PRODUTO PT ON PT.CD_PRODUTO = PC.CD_PRODUTO SET' ||
      ' PC.VL_IPI = ' || F_IMPOSTO_SQL(v_base, 'PT.ALIQ_IPI') ||
      ', PC.VL_ICMS = ' || F_IMPOSTO_SQL(v_base, 'PT.ALIQ_ICMS') ||
      ', PC.VL_ICMS_SUB = ' || F_IMPOSTO_SQL(v_base, 'PT.ALIQ_ICMS_SUB') ||
      ', PC.VL_PIS = ' || F_IMPOSTO_SQL(v_base, 'PT.ALIQ_PIS') ||
      ', PC.VL_COFINS = ' || F_IMPOSTO_SQL(v_base, 'PT.ALIQ_COFINS') ||
      ', PC.VL_ICMS_SUB_POBR = 0, PC.VL_ICMS_SUB_RET_POBR = 0' ||
      ' WHERE PC.' || v_doc.CHAVE || ' = ? AND NVL(PT.TIPO_COMPOSICAO, ''N'') <> ''C''';
    EXECUTE IMMEDIATE v_sql USING V_CODIGO;
    v_sql :=
      'UPDATE ' || v_doc.TABELA_PECAS || ' PC JOIN PRODUTO PT ON PT.CD_PRODUTO = PC.CD_PRODUTO SET' ||
      ' PC.VL_IPI = 0, PC.VL_ICMS = 0, PC.VL_ICMS_SUB = 0, PC.VL_PIS = 0, PC.VL_COFINS = 0,' ||
      ' PC.VL_ICMS_SUB_POBR = 0, PC.VL_ICMS_SUB_RET_POBR = 0' ||
      ' WHERE PC.' || v_doc.CHAVE || ' = ? AND PT.TIPO_COMPOSICAO = ''C''';
    EXECUTE IMMEDIATE v_sql USING V_CODIGO;
    v_componente := 'PCK_UTILITARIOS.F_ROUND_ABNT((' || v_base || ') * I.PERC_RATEIO / 100, 2, ''S'')';
    v_sql :=
      'UPDATE ITENS_VENDA_COMPOSTO I JOIN ' || v_doc.TABELA_PECAS || ' PC ON PC.NREG = I.NREG_PECAS' ||
      ' JOIN PRODUTO PT ON PT.CD_PRODUTO = I.CD_PRODUTO SET' ||
      ' I.VL_IPI = ' || F_IMPOSTO_SQL(v_componente, 'PT.ALIQ_IPI') ||
      ', I.VL_ICMS = ' || F_IMPOSTO_SQL(v_componente, 'PT.ALIQ_ICMS') ||
      ', I.VL_ICMS_SUB = ' || F_IMPOSTO_SQL(v_componente, 'PT.ALIQ_ICMS_SUB') ||
      ', I.VL_PIS = ' || F_IMPOSTO_SQL(v_componente, 'PT.ALIQ_PIS') ||
      ', I.VL_COFINS = ' || F_IMPOSTO_SQL(v_componente, 'PT.ALIQ_COFINS') ||
      ', I.VL_ICMS_SUB_POBR = 0, I.VL_ICMS_SUB_RET_POBR = 0' ||
      ' WHERE PC.' || v_doc.CHAVE || ' = ? AND I.TIPO_VENDA = ?';
    EXECUTE IMMEDIATE v_sql USING V_CODIGO, v_doc.TIPO_COMPOSTO;
  END;
  -- ---- end of order upload ----

  -- ---- Order history (GetListaHistorico_Pedido) ----

  -- The issue date of the invoice of a document: a counter sale ('V', by
  -- sale number), a budget ('O', by code and sequence) or a delivery ('L',
  -- by logistics code). NULL when the document has no invoice.
  FUNCTION F_RETORNA_DATA_NF(V_CHAVE NUMBER, V_SEQUENCIA NUMBER, V_TIPO VARCHAR2) RETURN DATE AS
    v_nota NUMBER;
    v_data DATE;
  BEGIN
    IF V_TIPO = 'V' THEN
      SELECT MAX(NR_NOTA) INTO v_nota FROM VENDAS_BALCAO WHERE NR_VENDA = V_CHAVE;
    ELSIF V_TIPO = 'O' THEN
      SELECT MAX(NR_NOTA) INTO v_nota FROM ORCAMENTO WHERE CD_ORCAMENTO = V_CHAVE AND CD_SEQUENCIA = V_SEQUENCIA;
    ELSIF V_TIPO = 'L' THEN
      SELECT MAX(NR_NOTA) INTO v_nota FROM LOGISTICA WHERE CD_LOGISTICA = V_CHAVE;
    END IF;
    IF v_nota IS NULL THEN
      RETURN NULL;
    END IF;
    SELECT MAX(DT_EMISSAO) INTO v_data FROM NOTA_FISCAL WHERE NR_DA_NOTA = v_nota;
    RETURN v_data;
  END;
  -- ---- end of order history ----
END;
$$

DELIMITER ;

-- ---- Order upload ----
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_FISCAL', 'P_CALCULA_IMPOSTO', 'V_TABELA', 1, 1, 'VARCHAR2', 'IN'),
  ('PCK_FISCAL', 'P_CALCULA_IMPOSTO', 'V_CODIGO', 2, 2, 'NUMBER', 'IN'),
  ('PCK_FISCAL', 'P_CALCULA_IMPOSTO', 'V_NREG', 3, 3, 'NUMBER', 'IN'),
  ('PCK_FISCAL', 'P_CALCULA_IMPOSTO', 'V_ID', 4, 4, 'NUMBER', 'IN');
-- ---- end of order upload ----

-- ---- Order history ----
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', NULL, 0, 1, 'DATE', 'OUT'),
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', 'V_CHAVE', 1, 2, 'NUMBER', 'IN'),
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', 'V_SEQUENCIA', 2, 3, 'NUMBER', 'IN'),
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', 'V_TIPO', 3, 4, 'VARCHAR2', 'IN');
-- ---- end of order history ----
