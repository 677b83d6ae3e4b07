-- PCK_ESTOQUE: the ERP's stock package (serial-number movements, purchases).
-- This is the package's one script: a second CREATE OR REPLACE PACKAGE would
-- drop every routine declared here, so each subject that needs a routine of
-- PCK_ESTOQUE adds it to the package below, adds a package body (MariaDB accepts
-- an empty package but not an empty body), and lists the routine's arguments
-- in ALL_ARGUMENTS at the end of this script.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_ESTOQUE AS
END;
$$

DELIMITER ;
