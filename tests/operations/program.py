"""The vornsync program run as an operator runs it (headless, no terminal),
against the stand-in, and an HTTP client for it. Shared by the operations
tests."""

import http.client
import os
import socket
import subprocess
import time

EXECUTABLE = os.environ["VORNSYNC_EXECUTABLE"]
STANDIN_PORT = os.environ.get("STANDIN_PORT", "3307")
STANDIN_DATABASE = os.environ.get("STANDIN_DATABASE", "vorn")
STANDIN_USER = os.environ.get("STANDIN_USER", "vorn")
STANDIN_PASSWORD = os.environ.get("STANDIN_PASSWORD", "vorn")
ODBC_DRIVER = os.environ.get("STANDIN_ODBC_DRIVER", "MariaDB Unicode")

# A bound for a stalled start, not a measure: the tests never time anything.
PATIENCE_SECONDS = 30

REST_ROOT = "/datasnap/rest/TServerMethods1/"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def run_on_standin(sql):
    """Runs `sql` on the stand-in with its command-line client (test rows)."""
    subprocess.run(["mariadb", "--no-defaults", "--protocol=tcp", "-h", "127.0.0.1",
                    "-P", STANDIN_PORT, "-u", STANDIN_USER, f"-p{STANDIN_PASSWORD}",
                    STANDIN_DATABASE, "-e", sql], check=True, stdin=subprocess.DEVNULL)


def write_settings(home, database_port=STANDIN_PORT, extra=""):
    """A settings file with the stand-in's credentials in the plain section the
    server enciphers on its first start, plus `extra` sections."""
    with open(os.path.join(home, "vornsync.ini"), "w", encoding="utf-8") as settings:
        settings.write(
            f"[CONEXAO]\nUSUARIO={STANDIN_USER}\nPASS={STANDIN_PASSWORD}\n"
            f"SERVER=127.0.0.1:{database_port}/{STANDIN_DATABASE}\n{extra}")


class Program:
    """vornsync in `home`, listening on a free loopback port."""

    def __init__(self, home, *options, wait_listening=True):
        self.home = home
        self.output = None
        self.port = free_port()
        self.process = subprocess.Popen(
            [EXECUTABLE, "--headless", "--home", home, "--port", str(self.port),
             "--listen", "127.0.0.1", "--odbc-driver", ODBC_DRIVER, "--retry-seconds", "1",
             *options],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if wait_listening:
            self._wait_listening()

    def _wait_listening(self):
        deadline = time.monotonic() + PATIENCE_SECONDS
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("vornsync ended: " + self.process.stdout.read().decode())
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("vornsync did not listen within the patience")

    def stop(self):
        """Stops the program (SIGTERM) when it runs and returns what it wrote to
        standard output (and standard error)."""
        if self.process.poll() is None:
            self.process.terminate()
        if self.output is None:
            output, _ = self.process.communicate(timeout=PATIENCE_SECONDS)
            self.output = output.decode("utf-8", "replace")
        return self.output

    def log_file_text(self):
        folder = os.path.join(self.home, "LOG")
        texts = []
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace", newline="") as log:
                texts.append(log.read())
        return "".join(texts)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()


def request(port, verb, target, body=None, headers=None, context=None, host="127.0.0.1"):
    """One call on a fresh connection; returns (status, headers, body text)."""
    if context is None:
        connection = http.client.HTTPConnection(host, port, timeout=PATIENCE_SECONDS)
    else:
        connection = http.client.HTTPSConnection(host, port, timeout=PATIENCE_SECONDS,
                                                 context=context)
    if isinstance(body, str):
        body = body.encode("utf-8")  # http.client would send text as Latin-1
    try:
        connection.request(verb, target, body=body, headers=headers or {})
        reply = connection.getresponse()
        return reply.status, reply.headers, reply.read().decode("utf-8")
    finally:
        connection.close()


def wait_until_ready(port):
    """Polls /ready until the database answered (the bootstrap connected);
    returns how many /ready calls that took."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    calls = 0
    while time.monotonic() < deadline:
        calls += 1
        if request(port, "GET", "/ready")[0] == 200:
            return calls
        time.sleep(0.1)
    raise RuntimeError("/ready did not answer 200 within the patience")
