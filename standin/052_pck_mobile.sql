-- PCK_MOBILE: the ERP's package for the mobile applications (notices, manufacturers).
-- This is the package's one script: a second CREATE OR REPLACE PACKAGE would
-- drop every routine declared here, so each subject that needs a routine of
-- PCK_MOBILE adds it to the package below, in a block of its own in the package header
-- and in the body, and lists the routine's arguments in ALL_ARGUMENTS at the
-- end of this script.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_MOBILE AS
  -- ---- Order upload (SincronizarPedido) ----
  PROCEDURE P_ENVIA_MENSAGEM_AVISO_MOBILE(V_CODIGO NUMBER, V_CD_OPERADOR NUMBER, V_MENSAGEM VARCHAR2,
                                          V_TIPO VARCHAR2, V_PARAMETRO VARCHAR2, V_CD_CLIENTE NUMBER);
  -- ---- end of order upload ----

  -- Named queries (inventory items): the product's manufacturer.
  FUNCTION F_RETORNA_FABRICANTE(V_PRODUTO NUMBER) RETURN VARCHAR2;
END;
$$

CREATE OR REPLACE PACKAGE BODY PCK_MOBILE AS
  -- ---- Order upload (SincronizarPedido) ----
  -- A notice to the mobile user that the parameter V_PARAMETRO names (the
  -- key of an ERP parameter holding an operator code), from V_CD_OPERADOR.
  PROCEDURE P_ENVIA_MENSAGEM_AVISO_MOBILE(V_CODIGO NUMBER, V_CD_OPERADOR NUMBER, V_MENSAGEM VARCHAR2,
                                          V_TIPO VARCHAR2, V_PARAMETRO VARCHAR2, V_CD_CLIENTE NUMBER) AS
  BEGIN
    INSERT INTO MENSAGEM_AVISO_MOBILE (NREG, CODIGO, CD_OPERADOR_ORIGEM, CD_OPERADOR_DESTINO, MENSAGEM, TIPO,
                                       CD_CLIENTE, DT_MENSAGEM)
    VALUES (SEQ_MENSAGEM_AVISO_MOBILE.NEXTVAL, V_CODIGO, V_CD_OPERADOR, F_VERIFICA_PARAMETRO(V_PARAMETRO),
            V_MENSAGEM, V_TIPO, V_CD_CLIENTE, SYSDATE);
  END;
  -- ---- end of order upload ----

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

-- ---- Order upload ----
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_MOBILE', 'P_ENVIA_MENSAGEM_AVISO_MOBILE', 'V_CODIGO', 1, 1, 'NUMBER', 'IN'),
  ('PCK_MOBILE', 'P_ENVIA_MENSAGEM_AVISO_MOBILE', 'V_CD_OPERADOR', 2, 2, 'NUMBER', 'IN'),
  ('PCK_MOBILE', 'P_ENVIA_MENSAGEM_AVISO_MOBILE', 'V_MENSAGEM', 3, 3, 'VARCHAR2', 'IN'),
  ('PCK_MOBILE', 'P_ENVIA_MENSAGEM_AVISO_MOBILE', 'V_TIPO', 4, 4, 'VARCHAR2', 'IN'),
  ('PCK_MOBILE', 'P_ENVIA_MENSAGEM_AVISO_MOBILE', 'V_PARAMETRO', 5, 5, 'VARCHAR2', 'IN'),
  ('PCK_MOBILE', 'P_ENVIA_MENSAGEM_AVISO_MOBILE', 'V_CD_CLIENTE', 6, 6, 'NUMBER', 'IN');
-- ---- end of order upload ----

-- Named queries (inventory items).
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_MOBILE', 'F_RETORNA_FABRICANTE', NULL, 0, 1, 'VARCHAR2', 'OUT'),
  ('PCK_MOBILE', 'F_RETORNA_FABRICANTE', 'V_PRODUTO', 1, 2, 'NUMBER', 'IN');
