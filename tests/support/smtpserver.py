"""A real SMTP server for the mail tests: aiosmtpd on 127.0.0.1 with STARTTLS
and AUTH. Every message it accepts is stored as JSON in the store folder
(envelope, raw message, headers, decoded body); every AUTH attempt is counted.
A recipient whose address starts with "refused" is refused with 550; at the
first recipient whose address starts with "drop" the server drops the
connection without a word (once for each such address: a later send to it
goes through).

usage: smtpserver.py --store DIR --cert CERT --key KEY --user U --password P
                     [--no-starttls]
Prints "PORT <n>" once it listens; ends on SIGTERM.
"""
import argparse
import base64
import email
import email.policy
import json
import os
import signal
import socket
import ssl
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

parser = argparse.ArgumentParser()
parser.add_argument("--store", required=True)
parser.add_argument("--cert", required=True)
parser.add_argument("--key", required=True)
parser.add_argument("--user", default="coach")
parser.add_argument("--password", default="secret")
parser.add_argument("--no-starttls", action="store_true")
args = parser.parse_args()

lock = threading.Lock()
count = [0]
dropped = set()


def note_auth(ok):
    with lock:
        path = os.path.join(args.store, "auth.log")
        with open(path, "a") as f:
            f.write("ok\n" if ok else "refused\n")


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword)
          and auth_data.login == args.user.encode()
          and auth_data.password == args.password.encode())
    note_auth(ok)
    # handled=False: the server itself answers 535, the client never waits.
    return AuthResult(success=ok, handled=False)


class Store:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        # An address that starts with "refused" stands for a mailbox the
        # server does not know.
        if address.lower().startswith("refused"):
            return "550 5.1.1 No such mailbox here"
        # An address that starts with "drop" stands for a server that goes
        # away in the middle of a send, the first time it meets the address.
        if address.lower().startswith("drop") and address.lower() not in dropped:
            dropped.add(address.lower())
            server.transport.abort()
            return "421 4.4.2 Connection dropped"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": list(envelope.rcpt_tos),
            "raw": base64.b64encode(raw).decode(),
            "headers": [[k, str(v)] for k, v in msg.items()],
            "raw_headers": [[k, v] for k, v in msg.raw_items()],
            "body": msg.get_content() if not msg.is_multipart() else "",
            "auth": session.authenticated,
        }
        with lock:
            count[0] += 1
            path = os.path.join(args.store, "msg-%04d.json" % count[0])
            with open(path + ".tmp", "w") as f:
                json.dump(record, f)
            os.rename(path + ".tmp", path)
        return "250 Message accepted for delivery"


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


context = None
if not args.no_starttls:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)

port = free_port()
controller = Controller(
    Store(), hostname="127.0.0.1", port=port,
    tls_context=context,
    require_starttls=not args.no_starttls,
    auth_require_tls=not args.no_starttls,
    authenticator=authenticator,
    auth_required=True,
    auth_exclude_mechanism=["CRAM-MD5"],
)
controller.start()
print("PORT %d" % port, flush=True)
done = threading.Event()
signal.signal(signal.SIGTERM, lambda *a: done.set())
signal.signal(signal.SIGINT, lambda *a: done.set())
done.wait()
controller.stop()
