"""copyright.py FILE: FILE is a Debian copyright file in the machine-readable
format whose every licence can be read: each Files paragraph has a Copyright
and a License, and a licence given by name alone has a stand-alone License
paragraph with its text. Prints what is wrong and exits 1."""
import sys

from debian.copyright import Copyright, LicenseParagraph

problems = []
try:
    with open(sys.argv[1], encoding="utf-8") as file:
        copyright = Copyright(file, strict=True)
except Exception as error:  # the parser's errors have no common base
    sys.exit(f"{sys.argv[1]}: not a machine-readable copyright file: {error}")

texts = {p.license.synopsis for p in copyright.all_paragraphs()
         if isinstance(p, LicenseParagraph) and p.license.text.strip()}
for paragraph in copyright.all_files_paragraphs():
    files = " ".join(paragraph.files)
    if not paragraph.copyright:
        problems.append(f"Files: {files} has no Copyright")
    if paragraph.license is None:
        problems.append(f"Files: {files} has no License")
    elif not paragraph.license.text.strip() and paragraph.license.synopsis not in texts:
        problems.append(f"Files: {files}: no text for the licence {paragraph.license.synopsis}")
if not list(copyright.all_files_paragraphs()):
    problems.append("no Files paragraph")
for problem in problems:
    print(f"{sys.argv[1]}: {problem}")
sys.exit(1 if problems else 0)
