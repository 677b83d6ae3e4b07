-- CRIPT(text, key): the ERP's password cipher. This stand-in shifts each
-- printable character against the key's character at the same place
-- (c -> 32 + (k - c) mod 95), which is its own inverse: CRIPT(CRIPT(t, k), k)
-- = t. A different key gives a different text, so a wrong key shows.

DELIMITER $$

CREATE OR REPLACE FUNCTION CRIPT(p_texto VARCHAR2, p_chave VARCHAR2) RETURN VARCHAR2
DETERMINISTIC
AS
  v_saida  VARCHAR2(4000) := '';
  v_codigo NUMBER(10,0);
  v_chave  NUMBER(10,0);
BEGIN
  IF p_texto IS NULL OR p_chave IS NULL OR LENGTH(p_chave) = 0 THEN
    RETURN p_texto;
  END IF;
  FOR i IN 1 .. LENGTH(p_texto) LOOP
    v_codigo := ASCII(SUBSTR(p_texto, i, 1));
    v_chave := ASCII(SUBSTR(p_chave, MOD(i - 1, LENGTH(p_chave)) + 1, 1));
    IF v_codigo BETWEEN 32 AND 126 AND v_chave BETWEEN 32 AND 126 THEN
      v_codigo := 32 + MOD(v_chave - v_codigo + 190, 95);
    END IF;
    v_saida := v_saida || CHR(v_codigo);
  END LOOP;
  RETURN v_saida;
END;
$$

DELIMITER ;

INSERT INTO ALL_ARGUMENTS (PACKAGE_NAME, OBJECT_NAME, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_TYPE, IN_OUT) VALUES
  (NULL, 'CRIPT', NULL, 0, 1, 'VARCHAR2', 'OUT'),
  (NULL, 'CRIPT', 'P_TEXTO', 1, 2, 'VARCHAR2', 'IN'),
  (NULL, 'CRIPT', 'P_CHAVE', 2, 3, 'VARCHAR2', 'IN');
