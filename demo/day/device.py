"""A device of the field, as the apps drive the server: one session kept with
the Pragma header, the list downloads paged (count first, then windows), the
order upload as a POST of the marshalled list, and a printed line per step.

A role's day (demo/day/<role>.py) is a function play(day) that runs its steps
through a Day; a step that does not get what it expects raises StepFailed,
which ends the day with a non-zero exit status."""

import datetime
import http.client
import json
import subprocess
import tempfile
import urllib.parse

REST_ROOT = "/datasnap/rest/TServerMethods1/"
# A bound for a stalled call, not a measure.
PATIENCE_SECONDS = 60


class StepFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise StepFailed(message)


def decimal(text):
    """A number as the lists send it ("2,2", "1.234,5", "15")."""
    return float(text.replace(".", "").replace(",", ".")) if "," in text else float(text)


def device_decimal(number):
    """A number as the devices write quantities and prices: decimal comma."""
    return f"{number:.4f}".rstrip("0").rstrip(".").replace(".", ",")


def money(number):
    """The money text of the lists and the PDF: 1.234,50."""
    whole, cents = f"{number:,.2f}".split(".")
    return whole.replace(",", ".") + "," + cents


def today():
    return datetime.date.today()


class Reply:
    def __init__(self, status, headers, body):
        self.status = status
        self.headers = headers
        self.body = body

    def json(self):
        try:
            return json.loads(self.body.decode("utf-8"))
        except ValueError as error:
            raise StepFailed(f"HTTP {self.status}, not JSON: {self.body[:200]!r}") from error

    def result(self):
        """The "result" array of a method's reply; an error reply fails the step."""
        check(self.status == 200, f"HTTP {self.status}: {self.body[:300].decode('utf-8', 'replace')}")
        reply = self.json()
        check(isinstance(reply, dict) and "result" in reply, f"no result in {reply}")
        return reply["result"]


class Device:
    """One device: its session id comes back in the Pragma header of every
    reply and goes out with every call. A call refused because the session
    expired (403 with a SessionExpired member) forgets the id and is sent once
    more, as the devices' client library does."""

    def __init__(self, base_url):
        parsed = urllib.parse.urlsplit(base_url)
        self.host = parsed.hostname
        self.port = parsed.port or (443 if parsed.scheme == "https" else 80)
        self.https = parsed.scheme == "https"
        self.session = None

    def _send(self, verb, target, body):
        if self.https:
            connection = http.client.HTTPSConnection(self.host, self.port, timeout=PATIENCE_SECONDS)
        else:
            connection = http.client.HTTPConnection(self.host, self.port, timeout=PATIENCE_SECONDS)
        headers = {"Accept": "application/json"}
        if self.session:
            headers["Pragma"] = "dssession=" + self.session
        if body is not None:
            headers["Content-Type"] = "text/plain;charset=UTF-8"
        try:
            connection.request(verb, target, body=body, headers=headers)
            response = connection.getresponse()
            return Reply(response.status, response.headers, response.read())
        finally:
            connection.close()

    def call(self, verb, method, arguments=(), body=None):
        target = REST_ROOT + method
        for argument in arguments:
            target += "/" + urllib.parse.quote(str(argument), safe="")
        reply = self._send(verb, target, body)
        if reply.status == 403 and self.session and b"SessionExpired" in reply.body:
            self.session = None
            reply = self._send(verb, target, body)
        for directive in (reply.headers.get("Pragma") or "").split(","):
            key, _, value = directive.strip().partition("=")
            if key == "dssession" and value:
                self.session = value
        return reply

    def get(self, method, *arguments):
        return self.call("GET", method, arguments)

    def post(self, method, document):
        return self.call("POST", urllib.parse.quote('"' + method + '"'), (), json.dumps(document).encode("utf-8"))


def elements(lista):
    """The elements' fields of a marshalled list holder (none for JSON null)."""
    if lista is None:
        return []
    check(isinstance(lista, dict) and "fields" in lista, f"not a list holder: {str(lista)[:200]}")
    return nested(next(iter(lista["fields"].values())))


def nested(array):
    """The elements' fields of a nested array (JSON null when empty)."""
    return [element["fields"] for element in (array or [])]


def shown(method, arguments):
    return method + "/" + "/".join(str(argument) for argument in arguments)


class Day:
    """The steps of one day, printed as they run: number, name, what was sent,
    what came back."""

    def __init__(self, role, base_url):
        self.role = role
        self.device = Device(base_url)
        self.number = 0
        self.last = "the start"
        self.date = today().strftime("%d-%m-%Y")  # the last synchronisation, as the apps send it

    def step(self, name, sent, got):
        self.number += 1
        self.last = name
        print(f"{self.role} {self.number:2d} ok   {name}: sent {sent}; got {got}", flush=True)

    def fail(self, error):
        print(f"{self.role} {self.number + 1:2d} FAIL after {self.last}: {error}", flush=True)

    def single(self, method, *arguments):
        """A list without modes (basic data, dynamic fields): its elements."""
        return elements(self.device.get(method, *arguments).result()[0])

    def download(self, method, operator, window=50, prefix=(), suffix=()):
        """A list as the apps page it: the count ("T"), then windows ("I") of
        `window` rows until the count is reached. Checks that the windows bring
        exactly the counted rows; returns them and what was sent."""
        arguments = (*prefix, operator, *suffix)
        counted = elements(self.device.get(method, *arguments, "T", 0, 0).result()[0])
        total = int(counted[0]["FQtd_Registro"]) if counted else 0
        rows = []
        windows = []
        for first in range(1, total + 1, window):
            last = first + window - 1
            windows.append(f"{first}-{last}")
            rows += elements(self.device.get(method, *arguments, "I", first, last).result()[0])
        check(len(rows) == total, f"{method}: counted {total} rows, the windows brought {len(rows)}")
        sent = shown(method, (*arguments, "T", 0, 0))
        if windows:
            sent += " then windows " + ", ".join(windows)
        return rows, sent


def pdf_pages_and_text(pdf):
    """The page count (pdfinfo) and the text (pdftotext, layout kept) of PDF bytes."""
    with tempfile.NamedTemporaryFile(suffix=".pdf") as file:
        file.write(pdf)
        file.flush()
        info = subprocess.run(["pdfinfo", file.name], capture_output=True, text=True, check=True).stdout
        pages = next(int(line.split(":")[1]) for line in info.splitlines() if line.startswith("Pages:"))
        text = subprocess.run(["pdftotext", "-layout", file.name, "-"], capture_output=True, text=True,
                              check=True).stdout
    return pages, text
