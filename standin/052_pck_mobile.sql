-- PCK_MOBILE: the ERP's package for the mobile applications (notices, manufacturers).
-- This is the package's one script: a second CREATE OR REPLACE PACKAGE would
-- drop every routine declared here, so each subject that needs a routine of
-- PCK_MOBILE adds it to the package below, adds a package body (MariaDB accepts
-- an empty package but not an empty body), and lists the routine's arguments
-- in ALL_ARGUMENTS at the end of this script.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_MOBILE AS
  -- Named queries (inventory items): the product's manufacturer.
  FUNCTION F_RETORNA_FABRICANTE(V_PRODUTO NUMBER) RETURN VARCHAR2;
END;
$$

CREATE OR REPLACE PACKAGE BODY PCK_MOBILE AS
  -- Named queries (inventory items) ---------------------------------------
  FUNCTION F_RETORNA_FABRICANTE(V_PRODUTO NUMBER) RETURN VARCHAR2 AS
    v_fabricante VARCHAR2(100);
  BEGIN
    SELECT MAX(F.DS_FABRICANTE) INTO v_fabricante FROM PRODUTO P
      JOIN FABRICANTE F ON F.CD_FABRICANTE = P.CD_FABRICANTE
     WHERE P.CD_PRODUTO = V_PRODUTO;
    RETURN v_fabricante;
  END;
END;
$$

DELIMITER ;

-- Named queries (inventory items).
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_MOBILE', 'F_RETORNA_FABRICANTE', NULL, 0, 1, 'VARCHAR2', 'OUT'),
  ('PCK_MOBILE', 'F_RETORNA_FABRICANTE', 'V_PRODUTO', 1, 2, 'NUMBER', 'IN');
