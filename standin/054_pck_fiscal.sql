-- PCK_FISCAL: the ERP's fiscal package (taxes, invoice dates).
-- This is the package's one script: a second CREATE OR REPLACE PACKAGE would
-- drop every routine declared here, so each subject that needs a routine of
-- PCK_FISCAL adds it to the package and the body below (each subject in a
-- block of its own), and lists the routine's arguments in ALL_ARGUMENTS at
-- the end of this script.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_FISCAL AS
  -- Order history ------------------------------------------------------------
  FUNCTION F_RETORNA_DATA_NF(V_CHAVE NUMBER, V_SEQUENCIA NUMBER, V_TIPO VARCHAR2) RETURN DATE;
  -- End of order history -----------------------------------------------------
END;
$$

CREATE OR REPLACE PACKAGE BODY PCK_FISCAL AS
  -- Order history ------------------------------------------------------------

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
  -- End of order history -----------------------------------------------------
END;
$$

DELIMITER ;

-- Order history
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', NULL, 0, 1, 'DATE', 'OUT'),
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', 'V_CHAVE', 1, 2, 'NUMBER', 'IN'),
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', 'V_SEQUENCIA', 2, 3, 'NUMBER', 'IN'),
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', 'V_TIPO', 3, 4, 'VARCHAR2', 'IN');
