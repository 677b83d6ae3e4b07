-- PCK_FISCAL: the ERP's fiscal package (taxes, invoice dates).
-- This is the package's one script: a second CREATE OR REPLACE PACKAGE would
-- drop every routine declared here, so each subject that needs a routine of
-- PCK_FISCAL adds it to the package below, adds a package body (MariaDB accepts
-- an empty package but not an empty body), and lists the routine's arguments
-- in ALL_ARGUMENTS at the end of this script.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_FISCAL AS
  -- Named queries (order history): the issue date of the invoice of a
  -- counter sale ('V': code, 0), a budget ('O': code, sequence) or a delivery
  -- ('L': delivery code, 0); NULL without one.
  FUNCTION F_RETORNA_DATA_NF(V_CODIGO NUMBER, V_SEQUENCIA NUMBER, V_TIPO VARCHAR2) RETURN DATE;
END;
$$

CREATE OR REPLACE PACKAGE BODY PCK_FISCAL AS
  -- Named queries (order history) ----------------------------------------
  FUNCTION F_RETORNA_DATA_NF(V_CODIGO NUMBER, V_SEQUENCIA NUMBER, V_TIPO VARCHAR2) RETURN DATE AS
    v_data DATE;
  BEGIN
    IF V_TIPO = 'V' THEN
      SELECT MAX(NF.DT_EMISSAO) INTO v_data FROM VENDAS_BALCAO V
        JOIN NOTA_FISCAL NF ON NF.NR_DA_NOTA = V.NR_NOTA AND NF.ID = V.ID AND NF.CD_SERIE = V.CD_SERIE
       WHERE V.NR_VENDA = V_CODIGO;
    ELSIF V_TIPO = 'O' THEN
      SELECT MAX(NF.DT_EMISSAO) INTO v_data FROM ORCAMENTO O
        JOIN NOTA_FISCAL NF ON NF.NR_DA_NOTA = O.NR_NOTA AND NF.ID = O.ID AND NF.CD_SERIE = O.CD_SERIE
       WHERE O.CD_ORCAMENTO = V_CODIGO AND O.CD_SEQUENCIA = V_SEQUENCIA;
    ELSIF V_TIPO = 'L' THEN
      SELECT MAX(NF.DT_EMISSAO) INTO v_data FROM LOGISTICA L
        JOIN NOTA_FISCAL NF ON NF.NR_DA_NOTA = L.NR_NOTA
       WHERE L.CD_LOGISTICA = V_CODIGO;
    END IF;
    RETURN v_data;
  END;
END;
$$

DELIMITER ;

-- Named queries (order history).
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', NULL, 0, 1, 'DATE', 'OUT'),
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', 'V_CODIGO', 1, 2, 'NUMBER', 'IN'),
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', 'V_SEQUENCIA', 2, 3, 'NUMBER', 'IN'),
  ('PCK_FISCAL', 'F_RETORNA_DATA_NF', 'V_TIPO', 3, 4, 'VARCHAR2', 'IN');
