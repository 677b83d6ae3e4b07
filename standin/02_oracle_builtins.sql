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

DELIMITER ;
