#!/usr/bin/env python3
"""Checks the README and docs/: every relative link leads to a file, and every
command line of a program in a ```sh block runs as written.

A command runs in a scratch folder that holds data/ (the project's samples)
and a few puzzle files under the names the docs use (puzzles.txt, a.sdk,
b.txt) and the files given as +PATH=FILE (a built plugin under the name the
docs use, say), with the built programs first on PATH; `build/default/<dir>/` before a
program name is dropped. It must exit 0, or the status that a trailing
"# exit N" names. Lines that run scripts, CMake or the windows are run by CI
itself and are skipped here; a window's --help and --version are run.

Usage: check_docs.py SOURCE_DIR NAME=PROGRAM... [+PATH=FILE...]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

GUI = {"quadrel", "quadrel-lab"}


def documents(source):
    docs = [os.path.join(source, "README.md")]
    folder = os.path.join(source, "docs")
    docs += sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".md"))
    return docs


def check_links(path, text, failures):
    base = os.path.dirname(path)
    for target in re.findall(r"\]\(([^)\s]+)\)", text):
        if re.match(r"[a-z]+:", target) or target.startswith("#"):
            continue
        file = target.split("#", 1)[0]
        if not os.path.exists(os.path.join(base, file)):
            failures.append("%s: link to %s, which does not exist" % (path, target))


def command_lines(text):
    """(line number, command) of every line of a ```sh block."""
    inside = False
    for number, line in enumerate(text.splitlines(), 1):
        stripped = line.strip()
        if stripped.startswith("```"):
            inside = (not inside) and stripped in ("```sh", "```bash", "```console")
            continue
        if inside and stripped and not stripped.startswith("#"):
            yield number, stripped


def expected_status(command):
    match = re.search(r"#\s*exit\s+(\d+)\s*$", command)
    return int(match.group(1)) if match else 0


def program_of(command, programs):
    words = re.split(r"[\s|]+", command)
    for word in words:
        name = word.rsplit("/", 1)[-1]
        if name in programs and (word == name or word.startswith("build/default/")):
            return name
    return None


def prepare(scratch, source, files):
    for place, target in files.items():
        os.makedirs(os.path.dirname(os.path.join(scratch, place)), exist_ok=True)
        os.symlink(target, os.path.join(scratch, place))
    os.symlink(os.path.join(source, "data"), os.path.join(scratch, "data"))
    sample = os.path.join(source, "data", "9x9-easy.txt")
    with open(sample) as f:
        puzzles = [line for line in f if line.strip() and not line.startswith("#")][:3]
    for name in ("puzzles.txt", "a.sdk", "b.txt", "puzzle.txt"):
        with open(os.path.join(scratch, name), "w") as f:
            f.writelines(puzzles)


def main():
    source = sys.argv[1]
    programs = dict(arg.split("=", 1) for arg in sys.argv[2:] if not arg.startswith("+"))
    files = dict(arg[1:].split("=", 1) for arg in sys.argv[2:] if arg.startswith("+"))
    failures = []
    ran = 0
    with tempfile.TemporaryDirectory() as scratch:
        bindir = os.path.join(scratch, ".bin")
        os.mkdir(bindir)
        for name, path in programs.items():
            os.symlink(path, os.path.join(bindir, name))
        prepare(scratch, source, files)
        env = dict(os.environ, PATH=bindir + os.pathsep + os.environ.get("PATH", ""),
                   QT_QPA_PLATFORM="offscreen")
        for path in documents(source):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            check_links(path, text, failures)
            for number, command in command_lines(text):
                name = program_of(command, programs)
                if name is None:
                    continue
                if name in GUI and not re.search(r"--(help|version)\b", command):
                    continue
                runnable = re.sub(r"build/default/[\w-]+/", "", command)
                place = "%s:%d" % (os.path.relpath(path, source), number)
                try:
                    result = subprocess.run(["bash", "-o", "pipefail", "-c", runnable], cwd=scratch,
                                            env=env, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.PIPE, timeout=120)
                except subprocess.TimeoutExpired:
                    failures.append("%s: `%s` ran over 120 s" % (place, command))
                    continue
                ran += 1
                want = expected_status(command)
                if result.returncode != want:
                    failures.append("%s: `%s` exited %d, not %d: %s" % (
                        place, command, result.returncode, want,
                        result.stderr.decode(errors="replace").strip()[-400:]))
    for failure in failures:
        print(failure)
    print("%d commands run" % ran)
    if ran == 0:
        print("no command was run: the docs or the program list are wrong")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
