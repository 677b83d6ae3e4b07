-- PCK_VENDA: the ERP's sales package (prices, costs, product addresses).
-- This is the package's one script: a second CREATE OR REPLACE PACKAGE would
-- drop every routine declared here, so each subject that needs a routine of
-- PCK_VENDA adds it to the package and the body below (each subject in a
-- block of its own), and lists the routine's arguments in ALL_ARGUMENTS at
-- the end of this script.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_VENDA AS
  -- ---- Quantity tiers (GetListaEscalonado) ----
  FUNCTION F_CALCULA_VENDA_PRODUTO(V_CD_PRODUTO NUMBER, V_PC_MARGEM NUMBER, V_VL_CUSTO NUMBER,
                                   V_ID NUMBER, V_VL_DESC_SOBRE_VL_VENDA NUMBER) RETURN NUMBER;
  -- ---- end of quantity tiers ----
  -- Named queries (inventory items): where a product is kept in a stock.
  FUNCTION F_PRODUTO_ENDERECO_EMPRESA(V_PRODUTO NUMBER, V_ESTOQUE NUMBER) RETURN VARCHAR2;
END;
$$

CREATE OR REPLACE PACKAGE BODY PCK_VENDA AS
  -- ---- Quantity tiers (GetListaEscalonado) ----

  -- The unit sale price of a product: the cost (V_VL_CUSTO, or the product's
  -- VL_CUSTO when NULL) plus the margin V_PC_MARGEM percent, less
  -- V_VL_DESC_SOBRE_VL_VENDA percent of that price, to 4 decimal places.
  -- NULL when the product has no cost. The stand-in keeps one cost per
  -- product, so the company V_ID does not change the price.
  FUNCTION F_CALCULA_VENDA_PRODUTO(V_CD_PRODUTO NUMBER, V_PC_MARGEM NUMBER, V_VL_CUSTO NUMBER,
                                   V_ID NUMBER, V_VL_DESC_SOBRE_VL_VENDA NUMBER) RETURN NUMBER AS
    v_custo NUMBER := V_VL_CUSTO;
    v_venda NUMBER;
  BEGIN
    IF v_custo IS NULL THEN
      SELECT MAX(VL_CUSTO) INTO v_custo FROM PRODUTO WHERE CD_PRODUTO = V_CD_PRODUTO;
    END IF;
    IF v_custo IS NULL THEN
      RETURN NULL;
    END IF;
    v_venda := v_custo * (1 + NVL(V_PC_MARGEM, 0) / 100);
    v_venda := v_venda * (1 - NVL(V_VL_DESC_SOBRE_VL_VENDA, 0) / 100);
    RETURN ROUND(v_venda, 4);
  END;
  -- ---- end of quantity tiers ----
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

-- ---- Quantity tiers ----
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_VENDA', 'F_CALCULA_VENDA_PRODUTO', NULL, 0, 1, 'NUMBER', 'OUT'),
  ('PCK_VENDA', 'F_CALCULA_VENDA_PRODUTO', 'V_CD_PRODUTO', 1, 2, 'NUMBER', 'IN'),
  ('PCK_VENDA', 'F_CALCULA_VENDA_PRODUTO', 'V_PC_MARGEM', 2, 3, 'NUMBER', 'IN'),
  ('PCK_VENDA', 'F_CALCULA_VENDA_PRODUTO', 'V_VL_CUSTO', 3, 4, 'NUMBER', 'IN'),
  ('PCK_VENDA', 'F_CALCULA_VENDA_PRODUTO', 'V_ID', 4, 5, 'NUMBER', 'IN'),
  ('PCK_VENDA', 'F_CALCULA_VENDA_PRODUTO', 'V_VL_DESC_SOBRE_VL_VENDA', 5, 6, 'NUMBER', 'IN');
-- ---- end of quantity tiers ----
-- Named queries (inventory items).
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_VENDA', 'F_PRODUTO_ENDERECO_EMPRESA', NULL, 0, 1, 'VARCHAR2', 'OUT'),
  ('PCK_VENDA', 'F_PRODUTO_ENDERECO_EMPRESA', 'V_PRODUTO', 1, 2, 'NUMBER', 'IN'),
  ('PCK_VENDA', 'F_PRODUTO_ENDERECO_EMPRESA', 'V_ESTOQUE', 2, 3, 'NUMBER', 'IN');
