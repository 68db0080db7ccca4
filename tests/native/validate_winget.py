#!/usr/bin/env python3
"""Validates every winget manifest in a folder the way the community repository does: each YAML file read,
then checked against the JSON schema of its ManifestType; every InstallerSha256 must be the installer's.
Usage: validate_winget.py <schema folder> <manifest folder> <installer>. Prints each problem; exit 1 on any."""
import hashlib
import json
import pathlib
import sys

import jsonschema
import yaml

SCHEMAS = {
    "version": "manifest.version.1.10.0.json",
    "installer": "manifest.installer.1.10.0.json",
    "defaultLocale": "manifest.defaultLocale.1.10.0.json",
}


def main(schemas, folder, installer):
    sha = hashlib.sha256(pathlib.Path(installer).read_bytes()).hexdigest().upper()
    problems, types = [], []
    for path in sorted(pathlib.Path(folder).glob("*.yaml")):
        manifest = yaml.safe_load(path.read_text(encoding="utf-8"))
        kind = manifest.get("ManifestType")
        types.append(kind)
        schema = json.loads((pathlib.Path(schemas) / SCHEMAS[kind]).read_text(encoding="utf-8"))
        for error in jsonschema.Draft7Validator(schema).iter_errors(manifest):
            problems.append(f"{path.name}: {list(error.path)}: {error.message}")
        for entry in manifest.get("Installers", []):
            if entry["InstallerSha256"] != sha:
                problems.append(f"{path.name}: InstallerSha256 {entry['InstallerSha256']} is not the file's {sha}")
    if sorted(types) != sorted(SCHEMAS):
        problems.append(f"manifest types {types}, not one of each of {sorted(SCHEMAS)}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
