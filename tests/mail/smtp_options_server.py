"""SMTP server on loopback for the paths the plain test server has not got: it
can offer AUTH, STARTTLS, refuse chosen recipients for good or defer them for now. Every message it takes
is written to the mail folder as N.eml, headed by its envelope and by how the
client came in (X-Auth-Login, X-TLS).

usage: smtp_options_server.py --port P --dir D [--ready FILE]
       [--auth-user U --auth-password W [--auth-required]]
       [--cert PEM --key PEM] [--refuse TEXT] [--defer TEXT]
"""
import argparse
import asyncio
import itertools
import logging
import os
import signal
import ssl

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Handler:
    def __init__(self, folder, refuse, defer=None):
        self.folder = folder
        self.refuse = refuse
        self.defer = defer
        self.counter = itertools.count(1)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse and self.refuse in address:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        if self.defer and self.defer in address:
            return "451 4.3.0 <%s>: Mailbox busy, try again later" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        n = next(self.counter)
        path = os.path.join(self.folder, "%06d.eml" % n)
        login = getattr(session.auth_data, "login", None) or b""
        if isinstance(login, bytes):
            login = login.decode("utf-8", "replace")
        head = "X-Envelope-From: %s\r\nX-Envelope-To: %s\r\nX-Auth-Login: %s\r\nX-TLS: %s\r\n" % (
            envelope.mail_from, ", ".join(envelope.rcpt_tos), login,
            "yes" if session.ssl is not None else "no")
        data = envelope.original_content or envelope.content
        if isinstance(data, str):
            data = data.encode("utf-8")
        tmp = path + ".part"
        with open(tmp, "wb") as f:
            f.write(head.encode("utf-8") + data)
        os.rename(tmp, path)
        return "250 Message accepted for delivery"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--ready")
    parser.add_argument("--auth-user")
    parser.add_argument("--auth-password", default="")
    parser.add_argument("--auth-required", action="store_true")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--refuse")
    parser.add_argument("--defer")
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    # Refused handshakes are part of the tests; their tracebacks are noise.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)

    options = {}
    if args.auth_user:
        def authenticate(server, session, envelope, mechanism, auth_data):
            ok = (isinstance(auth_data, LoginPassword)
                  and auth_data.login == args.auth_user.encode("utf-8")
                  and auth_data.password == args.auth_password.encode("utf-8"))
            # handled=False: aiosmtpd then answers 535 itself.
            return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)
        options.update(authenticator=authenticate, auth_required=args.auth_required,
                       auth_require_tls=False)
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        options.update(tls_context=context, require_starttls=False)

    controller = Controller(Handler(args.dir, args.refuse, args.defer), hostname=args.host,
                            port=args.port, **options)
    controller.start()
    if args.ready:
        with open(args.ready, "w") as f:
            f.write("ready\n")
    stop = asyncio.Event()
    loop = asyncio.new_event_loop()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, stop.set)
    loop.run_until_complete(stop.wait())
    controller.stop()


if __name__ == "__main__":
    main()
