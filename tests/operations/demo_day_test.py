"""scripts/demo-day played against the real program over the demo data as the
stand-in loads it: the sales representative's day passes from the downloads
to a cancelled quotation, the database holds what the day printed, and a step
that does not get what it expects ends the day with a failure status."""

import os
import re
import subprocess
import tempfile
import unittest

from program import (PATIENCE_SECONDS, STANDIN_DATABASE, STANDIN_PASSWORD, STANDIN_PORT, STANDIN_USER, Program,
                     run_on_standin, wait_until_ready, write_settings)

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DEMO_DAY = os.path.join(REPO, "scripts", "demo-day")

# The sales steps in the order they run.
SALES_STEPS = ["basic data", "operators", "dynamic fields", "customers", "products", "price tables",
               "quantity tiers", "stock", "payment forms", "contracts", "cancel reasons", "order", "history",
               "PDF", "cancel", "history after the cancel"]


def query_standin(sql):
    """The rows of `sql` on the stand-in, each a list of column texts."""
    output = subprocess.run(
        ["mariadb", "--no-defaults", "--protocol=tcp", "-h", "127.0.0.1", "-P", STANDIN_PORT, "-u", STANDIN_USER,
         f"-p{STANDIN_PASSWORD}", STANDIN_DATABASE, "-N", "-B", "-e", sql],
        check=True, capture_output=True, text=True, stdin=subprocess.DEVNULL).stdout
    return [line.split("\t") for line in output.splitlines()]


def play(url, role="sales"):
    environment = dict(os.environ, DEMO_DAY_URL=url)
    return subprocess.run([DEMO_DAY, role], capture_output=True, text=True, env=environment,
                          timeout=PATIENCE_SECONDS * 4, stdin=subprocess.DEVNULL)


class DemoDay(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        write_settings(self.folder.name)
        self.program = Program(self.folder.name)
        wait_until_ready(self.program.port)
        self.url = f"http://127.0.0.1:{self.program.port}"

    def tearDown(self):
        self.program.stop()
        self.folder.cleanup()

    def test_the_sales_day_passes_and_leaves_the_cancelled_quotation_it_printed(self):
        day = play(self.url)
        self.assertEqual(day.returncode, 0, day.stdout + day.stderr)
        lines = day.stdout.splitlines()
        steps = [re.match(r"sales +\d+ ok +([^:]+):", line) for line in lines]
        self.assertEqual([step.group(1) for step in steps if step], SALES_STEPS, day.stdout)
        self.assertEqual(lines[-1], f"sales: the day passed, {len(SALES_STEPS)} steps")

        code = re.search(r"got \[(\d+), true\]: quotation \1", day.stdout).group(1)
        history = next(line for line in lines if " ok   history: " in line)
        self.assertIn(f"Cotação {code} of ", history)
        self.assertIn("91,50", history)
        pdf = next(line for line in lines if " ok   PDF: " in line)
        self.assertRegex(pdf, r"got \d+ bytes, 1 page\(s\), 2 items, total 91,50")

        # What the ERP holds: the quotation of customer 1010 by operator 1 with
        # the two products at their tier prices, its net total, the one due
        # date of form 11 (28 days, one installment) and the cancellation.
        header = query_standin(
            "SELECT CD_CLIENTE, CD_OPERADOR, CD_FORMA_PAGTO, CD_TIPO_PAGTO, VL_TOTAL_LIQUIDO, AO_CANCELADO,"
            " NREG_ENDERECO_CLI FROM COTACAO WHERE CD_COTACAO = " + code)
        self.assertEqual(header, [["1010", "1", "11", "11", "91.50", "S", "10010"]])
        pieces = query_standin("SELECT CD_PRODUTO, QUANTIDADE, VL_UNITARIO FROM PECAS_COTACAO"
                               " WHERE CD_COTACAO = " + code + " ORDER BY CD_SEQUENCIA")
        self.assertEqual([[p, float(q), float(v)] for p, q, v in pieces], [["1007", 2.5, 15.0], ["1008", 2.5, 21.6]])
        due = query_standin("SELECT PARCELA, DATEDIFF(DT_VENCIMENTO, CURDATE()), VALOR FROM VENCIMENTO_PEDIDO"
                            " WHERE TIPO_PEDIDO = 'C' AND CODIGO = " + code)
        self.assertEqual([[n, d, float(v)] for n, d, v in due], [["1", "28", 91.5]])
        cancelled = query_standin("SELECT SEQUENCIA, STATUS, CD_OPERADOR FROM PEDIDO_CANCELADO"
                                  " WHERE TIPO_PEDIDO = 'C' AND CODIGO = " + code)
        self.assertEqual(len(cancelled), 1)
        self.assertEqual(cancelled[0][2], "1")

        # A second day writes a second quotation: the day can be played again.
        again = play(self.url)
        self.assertEqual(again.returncode, 0, again.stdout + again.stderr)
        self.assertGreater(int(re.search(r"got \[(\d+), true\]", again.stdout).group(1)), int(code))

    def test_a_step_that_does_not_get_what_it_expects_ends_the_day_with_a_failure(self):
        # Payment form 11 without entry days: the ERP refuses the due dates,
        # the upload is rolled back and answers [0, false].
        [[entry_days]] = query_standin("SELECT ENTRADA FROM FORMAS_DE_PAGAMENTO WHERE CD_FORMA_PAGTO = 11")
        run_on_standin("UPDATE FORMAS_DE_PAGAMENTO SET ENTRADA = NULL WHERE CD_FORMA_PAGTO = 11")
        try:
            day = play(self.url)
        finally:
            run_on_standin(f"UPDATE FORMAS_DE_PAGAMENTO SET ENTRADA = {entry_days} WHERE CD_FORMA_PAGTO = 11")
        self.assertEqual(day.returncode, 1, day.stdout + day.stderr)
        self.assertRegex(day.stdout.splitlines()[-1],
                         r"^sales 12 FAIL after cancel reasons: SincronizarPedido answered \[0, false\]$")
        self.assertNotIn(" ok   order:", day.stdout)

    def test_an_unknown_role_is_refused_with_the_roles_there_are(self):
        day = play(self.url, role="astronauta")
        self.assertEqual(day.returncode, 2)
        self.assertIn("roles: ", day.stderr)
        self.assertIn("sales", day.stderr)


if __name__ == "__main__":
    unittest.main()
