#!/usr/bin/env python3
"""How far Vornak's kept names are from the names the peers keep, on one input.

    bench/name_sets.py VORNAK_BENCH INPUT

Runs the driver's j2-names job (load, sort, de-duplicate, then the kept names one per line) and the
awk | sort -u peer on INPUT, then compares the two sets of names: how many each keeps, how many only
one of them keeps, and why, as far as the lines tell. bench/compare calls it for every input.
"""
import os
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

PEERS = Path(__file__).resolve().parent / "peers"


@dataclass
class NameSets:
    vornak: int
    peers: int
    only_vornak: int
    only_vornak_with_address: int  # a line of another address than 127.0.0.1 or 0.0.0.0, kept whole
    only_peers: int
    only_peers_as_address_and_name: int  # the same lines, kept by the peers as their name alone
    only_peers_from_inline_comments: int  # lines with a comment after the name, which Vornak's loader skips

    def difference(self):
        """Names kept by one side only, as a share of the peers' names."""
        return (self.only_vornak + self.only_peers) / self.peers

    def count_difference(self):
        return (self.vornak - self.peers) / self.peers

    def summary(self):
        return (f"Vornak keeps {self.vornak:,} names, the peers {self.peers:,} (counts differ by "
                f"{abs(self.count_difference()):.1%}); {self.only_vornak + self.only_peers:,} names "
                f"({self.difference():.1%} of the peers') are kept by one side only: {self.only_vornak:,} "
                f"only by Vornak ({self.only_vornak_with_address:,} of them lines of another address than "
                f"127.0.0.1 or 0.0.0.0, kept whole), {self.only_peers:,} only by the peers "
                f"({self.only_peers_as_address_and_name:,} of them the names of those lines, "
                f"{self.only_peers_from_inline_comments:,} from lines with a comment after the name, which "
                f"Vornak's loader skips).")


def inline_comment_names(hosts):
    """The names the peers take from lines with a comment after the name."""
    names = set()
    with open(hosts, "rb") as lines:
        for line in lines:
            body, hash_sign, _ = line.partition(b"#")
            fields = body.split()
            if hash_sign and fields:
                names.add(re.sub(rb"^(www\.)+", b"", (fields[1] if len(fields) >= 2 else fields[0]).lower()))
    return names


def compare(bench, hosts):
    with tempfile.TemporaryDirectory(prefix="vornak-names-") as temp:
        ours, theirs = Path(temp) / "vornak.txt", Path(temp) / "peers.txt"
        subprocess.run([str(bench), "j2-names", str(hosts), str(ours)], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["sh", str(PEERS / "awk_sort.sh"), str(hosts), str(theirs)], check=True,
                       env=dict(os.environ, LC_ALL="C"))
        vornak = {line.rstrip(b"\r\n") for line in ours.open("rb")} - {b""}
        peers = {line.rstrip(b"\n") for line in theirs.open("rb")}
    only_vornak = vornak - peers
    only_peers = peers - vornak
    kept_whole = [fields[1] for fields in (name.split(None, 1) for name in only_vornak) if len(fields) == 2]
    with_address = set(kept_whole)
    from_comments = (only_peers - with_address) & inline_comment_names(hosts)
    return NameSets(len(vornak), len(peers), len(only_vornak), len(kept_whole), len(only_peers),
                    len(only_peers & with_address), len(from_comments))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    print(compare(Path(sys.argv[1]), Path(sys.argv[2])).summary())


if __name__ == "__main__":
    main()
