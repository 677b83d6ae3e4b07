-- PCK_UTILITARIOS: the ERP's utility package. This is its one script: a
-- second CREATE OR REPLACE PACKAGE would drop every routine declared here, so
-- each subject adds its routines to the package and the body below (and their
-- ALL_ARGUMENTS rows at the end).

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_UTILITARIOS AS
  FUNCTION F_ROUND_ABNT(V_VALOR NUMBER, V_CASAS NUMBER, V_FLAG VARCHAR2) RETURN NUMBER;

  -- Named queries (sales dashboard): an operator's sales goal for the period
  -- that holds a date, in total or for one category (0 without a goal).
  FUNCTION F_META_OPERADOR_TOTAL(V_OPERADOR NUMBER, V_DATA DATE) RETURN NUMBER;
  FUNCTION F_META_OPERADOR_CATEGORIA(V_OPERADOR NUMBER, V_DATA DATE, V_CATEGORIA NUMBER) RETURN NUMBER;
END;
$$

CREATE OR REPLACE PACKAGE BODY PCK_UTILITARIOS AS
  -- V_VALOR rounded to V_CASAS decimal places by ABNT NBR 5891: a first
  -- discarded digit below 5 truncates; above 5, or 5 followed by any non-zero
  -- digit, rounds away from zero; 5 followed only by zeros rounds so that the
  -- last kept digit is even. Works on the exact decimal value (the argument's
  -- shortest decimal form), never on binary fractions. V_FLAG is accepted as
  -- the ERP passes it ('S') and does not change the result. NULL gives NULL.
  FUNCTION F_ROUND_ABNT(V_VALOR NUMBER, V_CASAS NUMBER, V_FLAG VARCHAR2) RETURN NUMBER AS
    v_absoluto NUMBER(65,30);
    v_unidade  NUMBER(65,30) := 1;
    v_mantido  NUMBER(65,30);
    v_resto    NUMBER(65,30);
    v_ultimo   NUMBER(38,0);
    v_sobe     BOOLEAN;
  BEGIN
    IF V_VALOR IS NULL OR V_CASAS IS NULL THEN
      RETURN NULL;
    END IF;
    v_absoluto := ABS(V_VALOR);
    FOR i IN 1 .. ABS(V_CASAS) LOOP
      IF V_CASAS > 0 THEN
        v_unidade := v_unidade / 10;
      ELSE
        v_unidade := v_unidade * 10;
      END IF;
    END LOOP;
    v_mantido := TRUNCATE(v_absoluto, V_CASAS);
    v_resto := v_absoluto - v_mantido;
    IF v_resto * 2 > v_unidade THEN
      v_sobe := TRUE;
    ELSIF v_resto * 2 < v_unidade THEN
      v_sobe := FALSE;
    ELSE
      v_ultimo := TRUNCATE(v_mantido / v_unidade, 0);
      v_sobe := MOD(v_ultimo, 2) = 1;
    END IF;
    IF v_sobe THEN
      v_mantido := v_mantido + v_unidade;
    END IF;
    RETURN SIGN(V_VALOR) * v_mantido;
  END;

  -- Named queries (sales dashboard) ---------------------------------------
  FUNCTION F_META_OPERADOR_TOTAL(V_OPERADOR NUMBER, V_DATA DATE) RETURN NUMBER AS
    v_meta NUMBER(15,2);
  BEGIN
    SELECT NVL(SUM(VL_META), 0) INTO v_meta FROM META_OPERADOR
     WHERE CD_OPERADOR = V_OPERADOR AND CD_CATEGORIA IS NULL AND V_DATA BETWEEN DT_INICIAL AND DT_FINAL;
    RETURN v_meta;
  END;

  FUNCTION F_META_OPERADOR_CATEGORIA(V_OPERADOR NUMBER, V_DATA DATE, V_CATEGORIA NUMBER) RETURN NUMBER AS
    v_meta NUMBER(15,2);
  BEGIN
    SELECT NVL(SUM(VL_META), 0) INTO v_meta FROM META_OPERADOR
     WHERE CD_OPERADOR = V_OPERADOR AND CD_CATEGORIA = V_CATEGORIA
       AND V_DATA BETWEEN DT_INICIAL AND DT_FINAL;
    RETURN v_meta;
  END;
END;
$$

DELIMITER ;

INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_UTILITARIOS', 'F_ROUND_ABNT', NULL, 0, 1, 'NUMBER', 'OUT'),
  ('PCK_UTILITARIOS', 'F_ROUND_ABNT', 'V_VALOR', 1, 2, 'NUMBER', 'IN'),
  ('PCK_UTILITARIOS', 'F_ROUND_ABNT', 'V_CASAS', 2, 3, 'NUMBER', 'IN'),
  ('PCK_UTILITARIOS', 'F_ROUND_ABNT', 'V_FLAG', 3, 4, 'VARCHAR2', 'IN');

-- Named queries (sales dashboard).
INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  ('PCK_UTILITARIOS', 'F_META_OPERADOR_TOTAL', NULL, 0, 1, 'NUMBER', 'OUT'),
  ('PCK_UTILITARIOS', 'F_META_OPERADOR_TOTAL', 'V_OPERADOR', 1, 2, 'NUMBER', 'IN'),
  ('PCK_UTILITARIOS', 'F_META_OPERADOR_TOTAL', 'V_DATA', 2, 3, 'DATE', 'IN'),
  ('PCK_UTILITARIOS', 'F_META_OPERADOR_CATEGORIA', NULL, 0, 1, 'NUMBER', 'OUT'),
  ('PCK_UTILITARIOS', 'F_META_OPERADOR_CATEGORIA', 'V_OPERADOR', 1, 2, 'NUMBER', 'IN'),
  ('PCK_UTILITARIOS', 'F_META_OPERADOR_CATEGORIA', 'V_DATA', 2, 3, 'DATE', 'IN'),
  ('PCK_UTILITARIOS', 'F_META_OPERADOR_CATEGORIA', 'V_CATEGORIA', 3, 4, 'NUMBER', 'IN');
