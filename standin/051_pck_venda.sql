-- PCK_VENDA: the ERP's sales package (prices, costs, product addresses).
-- This is the package's one script: a second CREATE OR REPLACE PACKAGE would
-- drop every routine declared here, so each subject that needs a routine of
-- PCK_VENDA adds it to the package below, adds a package body (MariaDB accepts
-- an empty package but not an empty body), and lists the routine's arguments
-- in ALL_ARGUMENTS at the end of this script.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_VENDA AS
  -- Named queries (inventory items): where a product is kept in a stock.
  FUNCTION F_PRODUTO_ENDERECO_EMPRESA(V_PRODUTO NUMBER, V_ESTOQUE NUMBER) RETURN VARCHAR2;
END;
$$

CREATE OR REPLACE PACKAGE BODY PCK_VENDA AS
  -- Named queries (inventory items) ---------------------------------------
  FUNCTION F_PRODUTO_ENDERECO_EMPRESA(V_PRODUTO NUMBER, V_ESTOQUE NUMBER) RETURN VARCHAR2 AS
    v_endereco VARCHAR2(100);
  BEGIN
    SELECT MAX(ENDERECO) INTO v_endereco FROM PRODUTO_ENDERECO
     WHERE CD_PRODUTO = V_PRODUTO AND CD_ESTOQUE = V_ESTOQUE;
    RETURN v_endereco;
  END;
END;
$$

DELIMITER ;

-- Named queries (inventory items).
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_VENDA', 'F_PRODUTO_ENDERECO_EMPRESA', NULL, 0, 1, 'VARCHAR2', 'OUT'),
  ('PCK_VENDA', 'F_PRODUTO_ENDERECO_EMPRESA', 'V_PRODUTO', 1, 2, 'NUMBER', 'IN'),
  ('PCK_VENDA', 'F_PRODUTO_ENDERECO_EMPRESA', 'V_ESTOQUE', 2, 3, 'NUMBER', 'IN');
