#!/usr/bin/env python3
"""Writes seed inputs for engine_fuzz: pages (a few snippets written here, and the markup files
of a folder when given, cut to a few KiB) combined with searches, patterns and settings, in the
input format engine_fuzz.cpp describes."""
import argparse
import hashlib
import pathlib

SNIPPETS = [
    b'<p>Firma Alpha x < y</p>\n<a href="/a.html" title="Firma Alpha">Firma Alpha</a>',
    b'<?php $o->f("Firma Alpha"); ?><b class="x">Firma</b> Alpha<!-- Firma Alpha -->',
    b"<script>if (a<b) x = '</p>';</script><style>p>a{}</style>text <% x %> after",
    b'<td > a <= b >= c</td><<b>x</b><!-->y<a t=\'q>r\'>z',
    b'\xc3\x84rger \xc3\xa4rger Stra\xc3\x9fe \xe2\x82\xac \xff\xfe stray\r\nline two\r\n',
    b'f\xfcr \xdcber \x8a\x9a \x9f\xff \x80 Gr\xfc\xdfe',
    b'a\r\nb\rc\nd',
]

# (settings byte, mode byte, radius byte, search, near, replacement)
JOBS = [
    (0x00, 0, 0, b'Firma Alpha', b'', b'Firma Beta'),
    (0x03, 1, 0, b'a', b'', b'#'),
    (0x01, 3, 0, b'alpha', b'', b'<b>'),
    (0x00, 2, 8, b'Alpha', b'Firma', b'Beta'),
    (0x05, 3, 0, b'\xfcber', b'', b'ueber'),
    (0x08, 2, 0, b'(?i)firma\\s+(\\w+)', b'', b'\\U$1\\E ${1}$$'),
    (0x0a, 0, 0, b'\\b\\w+\\b', b'', b'[$0]'),
    (0x08, 3, 0, b'^|$|x*', b'', b'-'),
    (0x09, 1, 0, b'(?<n>\\w+)="([^"]*)"', b'', b'${n}=\'$2\''),
    (0x0c, 0, 0, b'[\xc3\xa4-\xc3\xbc\xc5\xa0-\xc5\xbe]+', b'', b'\\u$0'),
    (0x0d, 3, 0, b'\xc3\xbf|[\xd0\xb6a]', b'', b'\\L$0'),
    (0x08, 2, 12, b'\\d+', b'(a|b)+$', b'<$0>'),
    (0x28, 2, 0, b'(a+)+[bc]', b'', b'x'),
    (0x18, 0, 0, b'\\Q<b>\\E|\xfc', b'', b'$0$0'),
    # A search text taken from the document: where (two bytes, not NUL), then as long as the
    # rest.
    (0x40, 0, 0, b'\x01\x05Firma', b'', b'Beta'),
    (0x43, 3, 0, b'\x01\x07abc', b'', b'#'),
    (0x45, 2, 6, b'\x02\x30xy', b'a', b'$1\\'),
]


def pages(folder):
    if folder is None:
        return
    for path in sorted(pathlib.Path(folder).rglob('*')):
        if path.suffix.lower() in ('.html', '.htm', '.php', '.shtml') and path.is_file():
            yield path.read_bytes()[:3000]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--out', required=True, help='folder to write the seeds to')
    parser.add_argument('--pages', help='folder of generated pages to take documents from')
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    docs = SNIPPETS + list(pages(args.pages))
    count = 0
    for i, doc in enumerate(docs):
        # Every job on the snippets; on the pages, a few jobs each, in turn.
        jobs = JOBS if i < len(SNIPPETS) else [JOBS[(i + k) % len(JOBS)] for k in range(3)]
        for flags, mode, radius, search, near, replacement in jobs:
            seed = bytes([flags, mode, radius]) + search + b'\0' + near + b'\0' + replacement
            seed += b'\0' + doc
            name = 'seed-' + hashlib.sha1(seed).hexdigest()
            (out / name).write_bytes(seed)
            count += 1
    print(f'make_seeds: {count} seeds in {out}')


if __name__ == '__main__':
    main()
