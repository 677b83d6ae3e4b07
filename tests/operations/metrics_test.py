"""/metrics read by the Prometheus project's own text-format parser after a
known set of calls, and /ready while the database cannot be reached."""

import base64
import json
import os
import tempfile
import unittest

from prometheus_client.parser import text_string_to_metric_families

from program import (REST_ROOT, Program, free_port, request, run_on_standin, wait_until_ready,
                     write_settings)

# This test's own operator (no demo row uses it): the photo upload records
# its photo there, and the file goes to this test's own folder.
OPERATOR = "917001"


def photo_upload(picture_base64):
    foto = {"type": "utFotos.TFotos", "id": 2, "fields": {
        "FScanner": "OPERADO", "FCd_Operador": OPERATOR, "FDt_Foto": "01/02/2024 10:00:00",
        "FNome_Arquivo": "", "FFoto": picture_base64, "FLatitude": "", "FLongitude": ""}}
    return json.dumps({"type": "utFotos.TListaFotos", "id": 1,
                       "fields": {"FListaFotos": [foto]}})


def order_of_unknown_kind():
    """The README's demo order with a document kind the ERP does not know: the
    upload converts, then fails inside its transaction and rolls back."""
    demo = os.path.join(os.path.dirname(__file__), "..", "..", "demo", "pedido_cotacao.json")
    with open(demo, encoding="utf-8") as order:
        return order.read().replace('"FTipo_Pedido":"C"', '"FTipo_Pedido":"X"')


def samples_of(text):
    """{(sample name, frozenset of labels): value} of every sample."""
    samples = {}
    for family in text_string_to_metric_families(text):
        for sample in family.samples:
            samples[(sample.name, frozenset(sample.labels.items()))] = sample.value
    return samples


def value(samples, name, **labels):
    return samples.get((name, frozenset(labels.items())))


class MetricsAfterKnownCalls(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.home = os.path.join(self.folder.name, "home")
        self.pictures = os.path.join(self.folder.name, "pictures")
        os.makedirs(self.home)
        write_settings(self.home)
        run_on_standin(f"INSERT IGNORE INTO OPERADOR (CD_OPERADOR) VALUES ({OPERATOR})")

    def tearDown(self):
        self.folder.cleanup()

    def test_counts_of_requests_sessions_uploads_pictures_and_log_lines(self):
        # Four live sessions at most: the fifth session-opening call evicts one.
        with Program(self.home, "--max-sessions", "4",
                     "--path-map", f"/srv/vornsync/={self.pictures}/") as program:
            port = program.port
            ready_calls = wait_until_ready(port)
            for word in ("um", "dois", "três"):
                status, _, body = request(port, "GET", REST_ROOT + "EchoString/" + word.replace("ê", "%C3%AA"))
                self.assertEqual((status, json.loads(body)), (200, {"result": [word]}))
            self.assertEqual(request(port, "GET", REST_ROOT + "MetodoQueNaoExiste")[0], 500)
            self.assertEqual(request(port, "GET", "/fora/da/raiz")[0], 404)
            stale = request(port, "GET", REST_ROOT + "EchoString/x",
                            headers={"Pragma": "dssession=" + "0" * 32})
            self.assertEqual((stale[0], json.loads(stale[2])),
                             (403, {"SessionExpired": f"Sessão {'0' * 32} expirada ou inexistente"}))
            picture = base64.b64encode(b"\xff\xd8\xff\xe0 bytes of a picture").decode()
            stored = request(port, "POST", REST_ROOT + "%22SincronizarFotos%22", photo_upload(picture))
            self.assertEqual((stored[0], json.loads(stored[2])), (200, {"result": [True]}))
            # A refused picture is left out; the upload still commits.
            refused = request(port, "POST", REST_ROOT + "%22SincronizarFotos%22",
                              photo_upload("isto não é Base64"))
            self.assertEqual((refused[0], json.loads(refused[2])), (200, {"result": [True]}))
            order = request(port, "POST", REST_ROOT + "%22SincronizarPedido%22", order_of_unknown_kind())
            self.assertEqual((order[0], json.loads(order[2])), (200, {"result": [0, False]}))

            status, headers, text = request(port, "GET", "/metrics")
            self.assertEqual(status, 200)
            self.assertTrue(headers["Content-Type"].startswith("text/plain; version=0.0.4"))
            log_lines = program.log_file_text().count("\r\n")
        samples = samples_of(text)

        requests = "vornsync_requests_total"
        self.assertEqual(value(samples, requests, method="EchoString", status="200"), 3)
        self.assertEqual(value(samples, requests, method="SincronizarFotos", status="200"), 2)
        self.assertEqual(value(samples, requests, method="SincronizarPedido", status="200"), 1)
        self.assertEqual(value(samples, requests, method="desconhecido", status="500"), 1)
        self.assertEqual(value(samples, requests, method="desconhecido", status="404"), 1)
        # A stale session is refused before a method is looked up.
        self.assertEqual(value(samples, requests, method="desconhecido", status="403"), 1)
        self.assertEqual(value(samples, requests, method="/ready", status="200"), 1)
        self.assertEqual(value(samples, requests, method="/ready", status="503") or 0, ready_calls - 1)
        self.assertIsNone(value(samples, requests, method="/metrics", status="200"))  # not yet served

        duration = "vornsync_request_duration_seconds"
        self.assertEqual(value(samples, duration + "_count", method="EchoString"), 3)
        self.assertEqual(value(samples, duration + "_bucket", method="EchoString", le="+Inf"), 3)
        buckets = sorted((float(dict(labels)["le"]), count) for (name, labels), count in samples.items()
                         if name == duration + "_bucket" and dict(labels)["method"] == "SincronizarFotos")
        self.assertEqual(len(buckets), 14)
        self.assertEqual([count for _, count in buckets], sorted(count for _, count in buckets))
        self.assertEqual(buckets[-1][1], 2)
        self.assertGreater(value(samples, duration + "_sum", method="SincronizarFotos"), 0)

        # Sessions: three echoes and three uploads opened one each; the refused
        # calls opened none; the fifth and the sixth evicted the oldest idle ones.
        self.assertEqual(value(samples, "vornsync_sessions_live"), 4)
        self.assertEqual(value(samples, "vornsync_session_evictions_total"), 2)
        self.assertEqual(value(samples, "vornsync_uploads_total", outcome="committed"), 2)
        self.assertEqual(value(samples, "vornsync_uploads_total", outcome="rolled_back"), 1)
        self.assertEqual(value(samples, "vornsync_pictures_total", outcome="stored"), 1)
        self.assertEqual(value(samples, "vornsync_pictures_total", outcome="refused"), 1)
        self.assertTrue(os.path.isfile(os.path.join(self.pictures, "operadores", f"Foto_{OPERATOR}.jpg")))
        # Nothing runs or waits while /metrics answers, and every lease went back.
        self.assertEqual(value(samples, "vornsync_calls_running"), 0)
        self.assertEqual(value(samples, "vornsync_calls_waiting"), 0)
        self.assertEqual(value(samples, "vornsync_pool_connections_in_use"), 0)
        self.assertEqual(value(samples, "vornsync_pool_waits_total"), 0)
        # Every line the log file holds, and only those.
        self.assertGreater(log_lines, 10)
        self.assertEqual(value(samples, "vornsync_log_lines_total"), log_lines)


class ReadyWhileTheDatabaseIsUnreachable(unittest.TestCase):
    def test_ready_is_503_while_health_and_metrics_answer(self):
        with tempfile.TemporaryDirectory() as home:
            write_settings(home, database_port=str(free_port()))  # nothing listens there
            with Program(home) as program:
                status, _, body = request(program.port, "GET", "/ready")
                self.assertEqual((status, json.loads(body)),
                                 (503, {"status": "banco de dados indisponível"}))
                self.assertEqual(request(program.port, "GET", "/health")[0], 200)
                status, _, text = request(program.port, "GET", "/metrics")
                self.assertEqual(status, 200)
                samples = samples_of(text)
                self.assertEqual(value(samples, "vornsync_requests_total", method="/ready", status="503"), 1)
                self.assertEqual(value(samples, "vornsync_pool_connections_in_use"), 0)


class OperationsPathsTurnedOff(unittest.TestCase):
    def test_paths_answer_404_like_any_path_outside_the_rest_root(self):
        with tempfile.TemporaryDirectory() as home:
            write_settings(home)
            with Program(home, "--no-operations-paths") as program:
                for path in ("/health", "/ready", "/metrics"):
                    self.assertEqual(request(program.port, "GET", path)[0], 404, path)


if __name__ == "__main__":
    unittest.main()
