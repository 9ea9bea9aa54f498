#!/usr/bin/env python3
# Writes one large, deterministic HTML-like document for the engine benchmarks; used when
# the shared corpus generator is not beside the repository.
"""make_html.py --mb 64 --out doc.html [--seed 1] [--encoding utf-8|windows-1252]

The document mixes tags with attributes, comments, <script> blocks holding " < " and " >= ",
and German text with umlauts. "Firma Alpha" stands in about 0.5 places per KiB (a few in
upper case, a few as near misses such as "Firma&nbsp;Alpha"), "Kontakt" about as often and
"Gebühren" a little less, so a case-sensitive search for any of them finds rare matches.
The same arguments always give the same bytes.
"""

import argparse
import os
import random
import sys

WORDS = ("und der die das mit für über Größe Straße Büro Qualität Rückgabe Lieferung "
         "zuverlässig schnell Preis Angebot Kunden Händler Zürich München Köln Crème "
         "naïve Café Schlüssel Überweisung Gewährleistung Termin Versand service price "
         "delivery quality offer support customers reliable 12,90 € 199,00 € – … „gut“").split()
NAMES = ("Firma Beta", "Gamma-Werke", "Delta Bau", "Epsilon KG", "Firma Müller & Söhne",
         "Alpha Logistik", "Zeta AG", "Firma Omega", "Theta & Co.")
NEAR_MISSES = ("Firma&nbsp;Alpha", "Firma  Alpha", "Firma-Alpha", "FirmaAlpha",
               "Firma <b>Alpha</b>", "Firma\nAlpha", "Firma Alph")
TAGS = ("p", "div", "span", "li", "td", "em", "strong", "h2", "section")


def Sentence(rng, words):
    text = " ".join(rng.choice(WORDS) for _ in range(words))
    return text[0].upper() + text[1:] + rng.choice(".!?")


def Name(rng):
    roll = rng.random()
    if roll < 0.07:
        return "FIRMA ALPHA" if rng.random() < 0.05 else "Firma Alpha"
    if roll < 0.095:
        return "Firma Alphabet"
    if roll < 0.17:
        return rng.choice(NEAR_MISSES)
    return rng.choice(NAMES)


def Paragraph(rng):
    tag = rng.choice(TAGS)
    attrs = f' class="c{rng.randrange(40)}" id="n{rng.randrange(100000)}"'
    if rng.random() < 0.1:
        attrs += f' title="Kontakt – {Name(rng)}"'
    if rng.random() < 0.2:
        attrs += " data-rule=\"a<b\" onclick='return n > 0;'"
    body = f"{Sentence(rng, rng.randrange(6, 18))} {Name(rng)} {Sentence(rng, rng.randrange(4, 12))}"
    if rng.random() < 0.15:
        body += f" <em>Gebühren</em> {Sentence(rng, rng.randrange(3, 9))}"
    return f"<{tag}{attrs}>{body}</{tag}>\n"


def Script(rng):
    limit = rng.randrange(200)
    return ("<script type=\"text/javascript\">\n"
            f"var items = document.querySelectorAll('.item'), limit = {limit};\n"
            "for (var i = 0; i < items.length; i++) {\n"
            "  if (items[i].dataset.price >= limit && i > 0) { items[i].className += ' teuer'; }\n"
            "  else if (i <= 2 || limit < 10) { continue; } // a<b und a > b\n"
            "}\n"
            f"var firma = \"{Name(rng)}\";\n"
            "</script>\n")


def Comment(rng):
    label = "Kontakt" if rng.random() < 0.3 else "Adresse"
    return f"<!-- {Sentence(rng, rng.randrange(4, 10))} {label}: {Name(rng)} -->\n"


def Image(rng):
    return (f'<img src="/img/p{rng.randrange(10000)}.jpg" alt="{Name(rng)} – Logo" '
            f'width="{rng.randrange(100, 800)}" height="{rng.randrange(100, 600)}">\n')


def Block(rng):
    roll = rng.random()
    if roll < 0.70:
        return Paragraph(rng)
    if roll < 0.80:
        return Script(rng)
    if roll < 0.90:
        return Comment(rng)
    return Image(rng)


def Write(path, megabytes, seed, encoding):
    rng = random.Random(seed)
    target = int(megabytes * 1024 * 1024)
    charset = "utf-8" if encoding == "utf-8" else "windows-1252"
    head = ("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n"
            f"<meta charset=\"{charset}\">\n<title>Firma Alpha – Kontakt & Gebühren</title>\n"
            "<style>\nnav > ul > li { display: inline; }\n</style>\n</head>\n<body>\n")
    tail = "</body>\n</html>\n"
    written = 0
    temp = path + ".part"
    with open(temp, "wb") as out:
        chunk = [head]
        while written < target:
            chunk.extend(Block(rng) for _ in range(2000))
            data = "".join(chunk).encode(encoding)
            out.write(data)
            written += len(data)
            chunk = []
        out.write(tail.encode(encoding))
    os.replace(temp, path)
    return written + len(tail)


def Main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mb", type=float, required=True, help="size in MiB (about)")
    parser.add_argument("--out", required=True, help="file to write")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--encoding", choices=("utf-8", "windows-1252"), default="utf-8")
    args = parser.parse_args()
    size = Write(args.out, args.mb, args.seed, args.encoding)
    print(f"{args.out}: {size} bytes", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(Main())
