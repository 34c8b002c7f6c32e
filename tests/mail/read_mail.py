"""Reads one received message with Python's own mail parser and prints it as
JSON, so the tests check our writer against an independent reader.

usage: read_mail.py FILE.eml
"""
import base64
import email
import email.policy
import json
import sys


def main():
    with open(sys.argv[1], "rb") as f:
        raw = f.read()
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    headers = {}
    raw_headers = {}
    for name, value in msg.raw_items():
        raw_headers.setdefault(name.lower(), []).append(str(value))
    for name in set(k.lower() for k in msg.keys()):
        headers[name] = [str(v) for v in msg.get_all(name)]
    text = None
    text_type = None
    attachments = []
    for part in msg.walk():
        if part.is_multipart():
            continue
        if part.get_content_disposition() == "attachment":
            attachments.append({
                "filename": part.get_filename(),
                "content_type": part.get_content_type(),
                "data": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
            })
        elif text is None:
            text = part.get_content()
            text_type = str(part["Content-Type"])
    defects = [type(d).__name__ for part in msg.walk() for d in part.defects]
    json.dump({"headers": headers, "raw_headers": raw_headers, "text": text,
               "text_type": text_type, "attachments": attachments, "defects": defects},
              sys.stdout)


if __name__ == "__main__":
    main()
