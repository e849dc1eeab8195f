#!/usr/bin/python3
"""A portal of our exchange protocol (docs/portal-protocol.md) for the tests, on 127.0.0.1 only.

Usage: portal_server.py <folder> [server|other]
At start (unless <folder> has them from another server) a certificate authority is made with openssl in <folder> (ca.pem), and a server
certificate it signs for 127.0.0.1; with "other" the server shows instead a certificate of the
same authority that names another host (portal.example.org). The chosen port is printed on the first line; the server
runs until its standard input closes.

The file <folder>/mode, read at every request, chooses the answers:
  "ok" (or no file)  the protocol's answers: a send gets number 77-123 in state W; the state of
                     77-123 is Y with one document "d1" (notice.pdf, number 12);
  "enc"              as "ok", the document's file being "notice.pdf.enc";
  "evil"             the document's file name is "../x.pdf";
  "badbase64"        the document's binary is not base64;
  "notxml"           every answer is plain text;
  "nonum"            a send's answer lacks its number;
  "500"              every answer is HTTP 500 with an error element;
  "slow"             no answer comes while the mode stays "slow" (the request hangs: only the
                     client's own time limit ends it, whatever the machine's speed), then the
                     connection closes unanswered;
  "big"              every answer is 70 MB;
  "othernum"         the state of any package names the application 77-999, whatever was asked.
Every request is noted in <folder>/requests.log as "METHOD PATH user=<login> header=value...".
The account is engineer / s3cret-Пароль (HTTP Basic); another one gets 401.
"""
import base64
import os
import ssl
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

folder = sys.argv[1]


def run(*args):
    subprocess.run(list(args), check=True, capture_output=True)


def make_certificates():
    ca_key, ca = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca,
        "-days", "1", "-subj", "/CN=Tessera Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
        "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    for name, san in (("server", "IP:127.0.0.1,DNS:localhost"), ("other", "DNS:portal.example.org")):
        key, csr, cert = (os.path.join(folder, name + ext) for ext in (".key", ".csr", ".pem"))
        ext = os.path.join(folder, name + ".ext")
        with open(ext, "w") as f:
            f.write("subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n" % san)
        run("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr,
            "-subj", "/CN=" + san.split(",")[0].split(":")[1])
        run("openssl", "x509", "-req", "-in", csr, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial",
            "-out", cert, "-days", "1", "-extfile", ext)


def mode():
    try:
        with open(os.path.join(folder, "mode")) as f:
            return f.read().strip() or "ok"
    except OSError:
        return "ok"


ACCOUNT = "Basic " + base64.b64encode("engineer:s3cret-Пароль".encode("utf-8")).decode("ascii")
DATE = "2015-03-02T10:20:30.123+03:00"
DOCUMENT = b"%PDF-1.4 notice of registration\n"


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def note(self):
        auth = self.headers.get("Authorization", "")
        user = base64.b64decode(auth[6:]).decode("utf-8").split(":")[0] if auth.startswith("Basic ") else ""
        extra = " ".join("%s=%s" % (k, v) for k, v in self.headers.items() if k.startswith("X-Tessera"))
        with open(os.path.join(folder, "requests.log"), "a", encoding="utf-8") as log:
            log.write("%s %s user=%s %s\n" % (self.command, self.path, user, extra))

    def answer(self, code, body, kind="application/xml; charset=utf-8"):
        if isinstance(body, str):
            body = body.encode("utf-8")
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def serve(self, body_in):
        self.note()
        m = mode()
        if m == "slow":
            while mode() == "slow":
                time.sleep(0.05)
            return
        if self.headers.get("Authorization") != ACCOUNT:
            return self.answer(401, "<error>Неверный логин или пароль</error>")
        if m == "notxml":
            return self.answer(200, "hello", "text/plain")
        if m == "500":
            return self.answer(500, "<error>Сервис недоступен</error>")
        if m == "big":
            return self.answer(200, b"<package>" + b" " * (70 * 1024 * 1024) + b"</package>")
        path = self.path.rstrip("/")
        if self.command == "POST" and path.endswith("/packages"):
            with open(os.path.join(folder, "sent.zip"), "wb") as f:
                f.write(body_in)
            num = "" if m == "nonum" else "<num>77-123</num>"
            return self.answer(200, "<package>%s<status>W</status><statuscode>0001</statuscode>"
                                    "<textst>Принято в обработку</textst><date>%s</date></package>" % (num, DATE))
        if self.command == "POST" and path.endswith("/requests"):
            with open(os.path.join(folder, "request.xml"), "wb") as f:
                f.write(body_in)
            return self.answer(200, "<package><num>R-5</num><status>W</status><statuscode>0001</statuscode>"
                                    "<textst>Запрос принят</textst><date>%s</date></package>" % DATE)
        if m == "othernum" and self.command == "GET" and "/packages/" in path and "/documents/" not in path:
            return self.answer(200, "<package><num>77-999</num><status>N</status><statuscode>0099</statuscode>"
                                    "<textst>Отказ</textst><date>%s</date></package>" % DATE)
        if self.command == "GET" and path.endswith("/packages/77-123"):
            return self.answer(200, "<package><num>77-123</num><status>Y</status><statuscode>0042</statuscode>"
                                    "<textst>Зарегистрировано</textst><date>2015-03-03T09:00:00+03:00</date>"
                                    "<document id=\"d1\"/></package>")
        if self.command == "GET" and path.endswith("/packages/R-5"):
            return self.answer(200, "<package><num>R-5</num><status>W</status><statuscode>0001</statuscode>"
                                    "<textst>Запрос принят</textst><date>%s</date></package>" % DATE)
        if self.command == "GET" and path.endswith("/packages/77-123/documents/d1"):
            name = {"enc": "notice.pdf.enc", "evil": "../x.pdf"}.get(m, "notice.pdf")
            binary = "@@@ not base64 @@@" if m == "badbase64" else base64.b64encode(DOCUMENT).decode("ascii")
            return self.answer(200, "<answer><name>Уведомление о регистрации</name><date>%s</date><num>12</num>"
                                    "<file>%s</file><binary>%s</binary></answer>" % (DATE, name, binary))
        return self.answer(404, "<error>Не найдено</error>")

    def do_GET(self):
        self.serve(b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.serve(self.rfile.read(length))

    def do_DELETE(self):
        self.note()
        self.answer(405, "<error>Удаление не поддерживается</error>")


if not os.path.exists(os.path.join(folder, "ca.pem")):
    make_certificates()
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True


certificate = sys.argv[2] if len(sys.argv) > 2 else "server"
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(os.path.join(folder, certificate + ".pem"), os.path.join(folder, certificate + ".key"))
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
server.shutdown()
