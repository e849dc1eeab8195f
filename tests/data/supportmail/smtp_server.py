#!/usr/bin/python3
"""An SMTP server for the mail tests, on 127.0.0.1 only.

Usage: smtp_server.py <folder> <mode>
  mode "ok":  STARTTLS required, authentication required after TLS (user@example.org /
              s3cret-Пароль), every message saved as <folder>/mail/<n>.eml;
  mode "451": the same, but DATA is answered "451 4.7.1 try again later";
  mode "plain": no STARTTLS offered at all;
  mode "implicit": TLS from the first byte (as on port 465), authentication required;
  mode "hold": as "ok", but DATA is held: the file <folder>/held is made, and the answer waits
              until the file <folder>/release appears (a minute at most, then "451").
A certificate for 127.0.0.1 is made in <folder> (cert.pem, key.pem) with openssl. Every AUTH
attempt is noted in <folder>/auth.log. The chosen port is printed on the first line; the
server runs until its standard input closes.
"""
import asyncio
import os
import socket
import warnings
import ssl
import subprocess
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

folder, mode = sys.argv[1], sys.argv[2]
# AUTH without STARTTLS is what the "implicit" mode means: the connection is TLS already.
warnings.filterwarnings("ignore", message="Requiring AUTH while not requiring TLS")
maildir = os.path.join(folder, "mail")
os.makedirs(maildir, exist_ok=True)
cert = os.path.join(folder, "cert.pem")
key = os.path.join(folder, "key.pem")
subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                "-days", "1", "-subj", "/CN=127.0.0.1",
                "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
               check=True, capture_output=True)
context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)


class Handler:
    async def handle_DATA(self, server, session, envelope):
        if mode == "451":
            return "451 4.7.1 try again later"
        if mode == "hold":
            open(os.path.join(folder, "held"), "w").close()
            # A minute at most: room for a machine ten times slower than a busy one.
            for _ in range(1200):
                if os.path.exists(os.path.join(folder, "release")):
                    break
                await asyncio.sleep(0.05)
            else:
                return "451 4.7.1 held too long"
        n = len(os.listdir(maildir))
        with open(os.path.join(maildir, "%d.eml" % n), "wb") as f:
            f.write(envelope.original_content or envelope.content)
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    with open(os.path.join(folder, "auth.log"), "a") as log:
        log.write("AUTH %s\n" % mechanism)
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login == b"user@example.org"
          and auth_data.password == "s3cret-Пароль".encode("utf-8"))
    return AuthResult(success=ok, handled=False)


probe = socket.socket()
probe.bind(("127.0.0.1", 0))
port = probe.getsockname()[1]
probe.close()
if mode == "plain":
    controller = Controller(Handler(), hostname="127.0.0.1", port=port)
elif mode == "implicit":
    # TLS from the first byte: the session is encrypted before AUTH can be asked for.
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, ssl_context=context,
                            authenticator=authenticator, auth_required=True, auth_require_tls=False)
else:
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, tls_context=context,
                            require_starttls=True, authenticator=authenticator, auth_required=True,
                            auth_require_tls=True)
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
