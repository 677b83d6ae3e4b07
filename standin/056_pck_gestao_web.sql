-- PCK_GESTAO_WEB: the ERP's order package (headers, items, closing, cancellation).
-- This is the package's one script: a second CREATE OR REPLACE PACKAGE would
-- drop every routine declared here, so each subject that needs a routine of
-- PCK_GESTAO_WEB adds it to the package below, adds a package body (MariaDB accepts
-- an empty package but not an empty body), and lists the routine's arguments
-- in ALL_ARGUMENTS at the end of this script.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_GESTAO_WEB AS
END;
$$

DELIMITER ;
