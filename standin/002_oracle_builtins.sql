-- Oracle built-ins that MariaDB lacks, with the behaviour the server relies on.

DELIMITER $$

-- TO_DATE(text, mask) for the masks the ERP statements use:
-- DD, MM, YYYY, RRRR, YY, HH24, HH, MI, SS and any separators.
CREATE OR REPLACE FUNCTION TO_DATE(p_texto VARCHAR2, p_mascara VARCHAR2) RETURN DATE
DETERMINISTIC
AS
  v_formato VARCHAR2(100);
BEGIN
  IF p_texto IS NULL OR p_texto = '' THEN
    RETURN NULL;
  END IF;
  v_formato := UPPER(p_mascara);
  v_formato := REPLACE(v_formato, 'HH24', '%H');
  v_formato := REPLACE(v_formato, 'HH', '%H');
  v_formato := REPLACE(v_formato, 'YYYY', '%Y');
  v_formato := REPLACE(v_formato, 'RRRR', '%Y');
  v_formato := REPLACE(v_formato, 'YY', '%y');
  v_formato := REPLACE(v_formato, 'MI', '%i');
  v_formato := REPLACE(v_formato, 'MM', '%m');
  v_formato := REPLACE(v_formato, 'DD', '%d');
  v_formato := REPLACE(v_formato, 'SS', '%s');
  RETURN STR_TO_DATE(p_texto, v_formato);
END;
$$

-- TRUNC(date): the same day at midnight.
CREATE OR REPLACE FUNCTION TRUNC(p_data DATE) RETURN DATE
DETERMINISTIC
AS
BEGIN
  IF p_data IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN STR_TO_DATE(DATE_FORMAT(p_data, '%Y-%m-%d'), '%Y-%m-%d');
END;
$$

-- TO_NUMBER(text): the number a text spells, as in a Brazilian session:
-- optional sign, digits and decimals after a comma; a point is taken as the
-- decimal separator too, because the stand-in spells its own numbers with one
-- ('2.5000' when a NUMBER column meets a text). Blanks around are ignored;
-- NULL and '' give NULL; any other text fails like Oracle's ORA-01722.
CREATE OR REPLACE FUNCTION TO_NUMBER(p_texto VARCHAR2) RETURN NUMBER
DETERMINISTIC
AS
  v_texto VARCHAR2(100);
BEGIN
  IF p_texto IS NULL OR TRIM(p_texto) IS NULL THEN
    RETURN NULL;
  END IF;
  v_texto := TRIM(p_texto);
  IF NOT v_texto REGEXP '^[-+]?[0-9]+([.,][0-9]+)?$' THEN
    SIGNAL SQLSTATE '22018' SET MESSAGE_TEXT = 'ORA-01722: número inválido';
  END IF;
  RETURN CAST(REPLACE(v_texto, ',', '.') AS DECIMAL(65,30));
END;
$$

-- INITCAP(text): each word with its first letter in upper case and the rest in
-- lower case; a word is a run of letters and digits, as in Oracle.
CREATE OR REPLACE FUNCTION INITCAP(p_texto VARCHAR2) RETURN VARCHAR2
DETERMINISTIC
AS
  v_saida       VARCHAR2(4000) := '';
  v_letra       VARCHAR2(4);
  v_dentro      BOOLEAN := FALSE;
  v_alfanumerico BOOLEAN;
BEGIN
  IF p_texto IS NULL THEN
    RETURN NULL;
  END IF;
  FOR i IN 1 .. CHAR_LENGTH(p_texto) LOOP
    v_letra := SUBSTR(p_texto, i, 1);
    v_alfanumerico := UPPER(v_letra) <> LOWER(v_letra) OR v_letra BETWEEN '0' AND '9';
    IF v_alfanumerico AND NOT v_dentro THEN
      v_saida := v_saida || UPPER(v_letra);
    ELSE
      v_saida := v_saida || LOWER(v_letra);
    END IF;
    v_dentro := v_alfanumerico;
  END LOOP;
  RETURN v_saida;
END;
$$

DELIMITER ;
