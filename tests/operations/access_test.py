"""Who may call, seen from a client: TLS with the client's real certificate
check, HTTP Basic authentication, and the allow-list of client networks."""

import base64
import json
import os
import ssl
import subprocess
import tempfile
import unittest

from program import REST_ROOT, Program, request, write_settings

ECHO = REST_ROOT + "EchoString/ola"


def make_certificate(folder):
    """A self-signed certificate for localhost and 127.0.0.1, made with the
    openssl command line; returns (certificate, key) paths."""
    certificate = os.path.join(folder, "servidor.crt")
    key = os.path.join(folder, "servidor.key")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
         "-keyout", key, "-out", certificate],
        check=True, capture_output=True)
    return certificate, key


def basic(name, password):
    return {"Authorization": "Basic " + base64.b64encode(f"{name}:{password}".encode()).decode()}


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.home = self.folder.name

    def tearDown(self):
        self.folder.cleanup()


class Tls(Folder):
    def test_a_client_checking_the_certificate_calls_and_one_without_its_authority_is_refused(self):
        write_settings(self.home)
        certificate, key = make_certificate(self.home)
        with Program(self.home, "--tls-certificate", certificate, "--tls-key", key) as program:
            trusting = ssl.create_default_context(cafile=certificate)  # checks chain and host name
            self.assertEqual(trusting.verify_mode, ssl.CERT_REQUIRED)
            self.assertTrue(trusting.check_hostname)
            for host in ("localhost", "127.0.0.1"):
                status, _, body = request(program.port, "GET", ECHO, context=trusting, host=host)
                self.assertEqual((status, json.loads(body)), (200, {"result": ["ola"]}), host)

            # The same certificate, not trusted by the client: the handshake fails.
            with self.assertRaises(ssl.SSLCertVerificationError):
                request(program.port, "GET", ECHO, context=ssl.create_default_context(), host="localhost")
            # Plain HTTP on the TLS port gets no reply.
            with self.assertRaises(Exception):
                request(program.port, "GET", ECHO)

    def test_files_that_cannot_be_used_stop_the_program_with_a_clear_message(self):
        write_settings(self.home)
        certificate, key = make_certificate(self.home)
        missing = os.path.join(self.home, "nao_existe.pem")
        other_key = os.path.join(self.home, "outra.key")
        subprocess.run(["openssl", "genrsa", "-out", other_key, "2048"], check=True, capture_output=True)
        cases = [
            (["--tls-certificate", missing, "--tls-key", key],
             "TLS: não foi possível ler o certificado " + missing),
            (["--tls-certificate", certificate, "--tls-key", other_key],
             "TLS: não foi possível ler a chave " + other_key + " ou ela não corresponde ao certificado"),
            (["--tls-certificate", certificate], "TLS: informe o certificado e a chave"),
        ]
        for options, message in cases:
            with Program(self.home, *options, wait_listening=False) as program:
                self.assertEqual(program.process.wait(timeout=30), 2, options)
                self.assertIn(message, program.stop())


class BasicAuthentication(Folder):
    def test_refused_without_or_with_wrong_credentials_accepted_with_right_ones(self):
        write_settings(self.home, extra="[USUARIOS_HTTP]\nmaria=segredo-1\njoao=outro segredo\n")
        with Program(self.home, "--basic-auth") as program:
            cases = [
                ({}, 401),
                (basic("maria", "errada"), 401),
                (basic("ninguem", "segredo-1"), 401),
                (basic("joao", "segredo-1"), 401),  # another user's password
                ({"Authorization": "Bearer segredo-1"}, 401),
                ({"Authorization": "Basic não-é-base64"}, 401),
                (basic("maria", "segredo-1"), 200),
                (basic("joao", "outro segredo"), 200),
            ]
            for headers, expected in cases:
                status, reply_headers, body = request(program.port, "GET", ECHO, headers=headers)
                self.assertEqual(status, expected, headers)
                if expected == 401:
                    self.assertEqual(reply_headers["WWW-Authenticate"],
                                     'Basic realm="vornsync", charset="UTF-8"')
                    self.assertEqual(json.loads(body), {"error": "Usuário ou senha inválidos"})
            # The operator's paths are behind the same door.
            self.assertEqual(request(program.port, "GET", "/metrics")[0], 401)
            self.assertEqual(request(program.port, "GET", "/metrics", headers=basic("maria", "segredo-1"))[0], 200)
            output = program.stop()
            log = program.log_file_text()
        self.assertIn(" - Acesso: autenticação básica\r\n", log)

        with open(os.path.join(self.home, "vornsync.ini"), encoding="utf-8") as settings:
            stored = settings.read()
        self.assertIn("[USUARIOS_HTTP_CIFRADO]", stored)
        self.assertNotIn("[USUARIOS_HTTP]", stored)
        for secret in ("segredo-1", "outro segredo", "maria"):
            self.assertNotIn(secret, stored)
            self.assertNotIn(secret, output)
            self.assertNotIn(secret, log)

    def test_switched_on_without_users_the_program_stops_with_a_clear_message(self):
        write_settings(self.home)
        with Program(self.home, "--basic-auth", wait_listening=False) as program:
            self.assertEqual(program.process.wait(timeout=30), 2)
            output = program.stop()
        self.assertIn("--basic-auth: nenhum usuário com senha na seção [USUARIOS_HTTP]", output)


class AllowList(Folder):
    def test_a_client_outside_the_networks_is_refused_one_inside_served(self):
        write_settings(self.home)
        cases = [
            (["--allow-network", "10.0.0.0/8"], 403),
            (["--allow-network", "10.0.0.0/8", "--allow-network", "127.0.0.0/8"], 200),
            (["--allow-network", "127.0.0.1"], 200),
            (["--allow-network", "127.0.0.2/32"], 403),
        ]
        for options, expected in cases:
            with Program(self.home, *options) as program:
                status, _, body = request(program.port, "GET", ECHO)
                self.assertEqual(status, expected, options)
                if expected == 403:
                    self.assertEqual(json.loads(body),
                                     {"error": "Acesso não permitido a partir deste endereço"})
                    self.assertEqual(request(program.port, "GET", "/health")[0], 403)
                networks = ", ".join(options[1::2])
                self.assertIn("Acesso: redes permitidas: " + networks + "\n", program.stop())


if __name__ == "__main__":
    unittest.main()
