#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The browser build's list of functions that may pause (ASYNCIFY_ONLY in
src/web/CMakeLists.txt) leaves out none that can: every function that can be
on the stack while the page waits for a key, for the storage or for a file
to be written through must have been made able to pause and resume.

    asyncify_list_check.py PAGE.wasm IMPORT...

PAGE.wasm is the page as built, with its function names kept
(--profiling-funcs); the IMPORTs are the imports that pause
(ASYNCIFY_IMPORTS, and the runtime's fd_sync). The check reads the module as
text (binaryen's wasm-dis) and builds its call graph:

- direct calls;
- calls through the runtime's invoke_* trampolines (every call where an
  exception can pass) and through functions the optimizer merged, whose
  callee is a constant table index;
- virtual calls, resolved to the functions at that slot of every vtable in
  the data (found through the constructors that store them, each checked by
  its type_info's name), of the same signature;
- other calls through a pointer, resolved to the functions of the same
  signature whose index the code or the data holds outside the vtables.

A function can pause when it calls a pausing import or a function that can
pause. The program's own functions (titralon::, main, the std::function
machinery that carries its lambdas, the runtime's dynCall_*) are followed
through every kind of call above; the C and C++ libraries' only through
direct calls, since their calls through pointers (a FILE's write, an
error_category) never reach the program. A function made able to pause is
one that reads Asyncify's state. The check fails naming each function that
can pause and was not made able to, with the call that makes it pause.
"""
import re
import struct
import subprocess
import sys
from collections import defaultdict

STATE_GLOBAL_EXPORT = "asyncify_start_unwind"  # sets the state global first
WASM_TYPES = {"i": "i32", "f": "f32", "d": "f64", "j": "i64"}
MERGED = "byn$mgfn-shared$"


def unescape(name):
    return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)


def signature(text):
    params = re.findall(r"\(param (?:\$\S+ )?([^)]*)\)", text)
    results = re.findall(r"\(result ([^)]*)\)", text)
    return (tuple(" ".join(params).split()), tuple(" ".join(results).split()))


def data_bytes(text):
    out, i = bytearray(), 0
    while i < len(text):
        if text[i] == "\\":
            if re.match(r"[0-9a-f]{2}", text[i + 1:i + 3]):
                out.append(int(text[i + 1:i + 3], 16))
                i += 3
                continue
            out.append({"n": 10, "t": 9, "r": 13, '"': 34, "'": 39, "\\": 92}[text[i + 1]])
            i += 2
            continue
        out.append(ord(text[i]))
        i += 1
    return bytes(out)


def parse(body):
    """The function's S-expression as nested lists of atoms."""
    stack = [[]]
    for token in re.findall(r"\(|\)|[^\s()]+", body):
        if token == "(":
            stack.append([])
        elif token == ")":
            if len(stack) == 1:
                break
            node = stack.pop()
            stack[-1].append(node)
        else:
            stack[-1].append(token)
    return stack[0][0]


def walk(node, visit):
    if isinstance(node, list):
        visit(node)
        for child in node:
            walk(child, visit)


def is_list(node, head=None):
    return isinstance(node, list) and (head is None or node[:1] == [head])


class Module:
    def __init__(self, text):
        lines = text.split("\n")
        self.types, self.imports, self.funcs, self.table = {}, {}, {}, []
        self.segments = []
        current, body = None, []

        def finish():
            if current:
                self.funcs[current]["tree"] = parse(" ".join(body))

        for line in lines:
            m = re.match(r" \(func \$(\S+)(.*)$", line)
            if m:
                finish()
                current, body = unescape(m.group(1)), [line]
                self.funcs[current] = {"sig": signature(m.group(2))}
                continue
            if (line.startswith(" (") and not line.startswith("  ")) or line == ")":
                finish()
                current, body = None, []
                m = re.match(r" \(type \$(\S+) \(func(.*)\)\)$", line)
                if m:
                    self.types[m.group(1)] = signature(m.group(2))
                m = re.match(r' \(import "[^"]*" "[^"]*" \(func \$(\S+)(.*)\)\)$', line)
                if m:
                    self.imports[unescape(m.group(1))] = signature(m.group(2))
                m = re.match(r' \(data (?:\$\S+ )?\(i32\.const (\d+)\) "(.*)"\)$', line)
                if m:
                    self.segments.append((int(m.group(1)), data_bytes(m.group(2))))
                m = re.match(r" \(elem \(i32\.const (\d+)\) (.*)\)$", line)
                if m:
                    names = [unescape(x) for x in re.findall(r"\$(\S+)", m.group(2))]
                    self.table = [None] * int(m.group(1)) + names
                continue
            if current:
                body.append(line)
        finish()
        self.position = {}
        for f in self.funcs.values():
            walk(f["tree"], lambda node: self.position.setdefault(id(node), len(self.position)))

    def word(self, address):
        """The 32-bit word at the address; memory no segment holds is zero."""
        b = bytearray(4)
        for base, data in self.segments:
            for i in range(4):
                if base <= address + i < base + len(data):
                    b[i] = data[address + i - base]
        return struct.unpack("<I", bytes(b))[0]

    def string(self, address):
        for base, data in self.segments:
            if base <= address < base + len(data):
                end = data.find(b"\0", address - base)
                return data[address - base:end].decode("latin1")
        return None

    def function_at(self, index):
        if 0 < index < len(self.table) and self.table[index] in self.funcs:
            return self.table[index]
        return None


def own(name):
    """The program's own functions, and the std::function machinery that
    carries its lambdas: the name starts, after any return type, in
    titralon:: or std::__2::__function::."""
    if name.startswith(MERGED):
        name = name[len(MERGED):]
    if name == "main" or name.startswith("dynCall_"):
        return True
    scope = re.split(r"[(<]", name, 1)[0].rsplit(" ", 1)[-1]
    return scope.startswith("titralon::") or scope.startswith("std::__2::__function::")


def offset_of(node):
    for atom in node[1:]:
        if isinstance(atom, str) and atom.startswith("offset="):
            return int(atom[len("offset="):])
    return 0


class CallGraph:
    def __init__(self, module, state_global):
        self.m = module
        self.state_global = state_global
        self.callee_nodes = set()  # the expressions that are a call's own target
        for f in module.funcs.values():
            f["assign"] = defaultdict(list)

            def assignments(node, f=f):
                if node[0] in ("local.set", "local.tee") and len(node) > 2:
                    f["assign"][node[1]].append((module.position[id(node)], node[2]))

            walk(f["tree"], assignments)
        self.find_vtables()
        self.find_calls()
        self.find_pointers()

    def reaching(self, f, local, at):
        """The value last assigned to the local before `at`, in the text."""
        before = [(p, v) for p, v in f["assign"].get(local, []) if p < at]
        return [max(before, key=lambda pv: pv[0])[1]] if before else []

    def find_vtables(self):
        m = self.m
        stored = set()

        def stores(node):
            if node[0].startswith("i32.store") and is_list(node[-1], "i32.const"):
                stored.add(int(node[-1][1]) & 0xFFFFFFFF)

        def is_vtable(address):
            # [offset to top][type_info] before the entries; the type_info's
            # second word names the class ("N8titralon11WebTerminalE").
            top, info = m.word(address - 8), m.word(address - 4)
            if not m.function_at(m.word(address)) or info == 0:
                return False
            if not (top == 0 or top >= 0xFFFF0000):
                return False
            name = m.string(m.word(info + 4))
            return bool(name) and re.fullmatch(r"[NS\d][A-Za-z0-9_$.]*", name) is not None

        for f in m.funcs.values():
            walk(f["tree"], stores)
        starts = sorted(a for a in stored if is_vtable(a))
        # A vtable ends where other data begins: an address the code names,
        # another vtable, a type_info.
        boundaries = set()
        data_start = min(base for base, _ in m.segments)
        data_end = max(base + len(data) for base, data in m.segments)

        def constants(node):
            if node[0] == "i32.const":
                value = int(node[1]) & 0xFFFFFFFF
                if data_start <= value < data_end:
                    boundaries.add(value)

        for f in m.funcs.values():
            walk(f["tree"], constants)
        for a in starts:
            boundaries |= {a - 8, m.word(a - 4)}
        self.slots = defaultdict(set)  # (offset, signature) -> functions
        self.vtable_words = set()
        self.in_vtables = set()
        for a in starts:
            offset = 0
            while True:
                name = m.function_at(m.word(a + offset))
                if not name or (offset and a + offset in boundaries):
                    break
                self.slots[(offset, m.funcs[name]["sig"])].add(name)
                self.vtable_words.add(a + offset)
                self.in_vtables.add(name)
                offset += 4
        self.vtable_count = len(starts)

    def target(self, f, node, depth=0):
        """What a call's target expression names: ('const', index),
        ('slot', offset), ('slots',) or ('pointer',); a merged function's
        own parameter is its callers' to say (nothing)."""
        if not is_list(node):
            return {("pointer",)}
        head = node[0]
        if head == "i32.const":
            return {("const", int(node[1]))}
        if head == "local.tee":
            return self.target(f, node[2], depth + 1)
        if head == "local.get":
            values = self.reaching(f, node[1], self.m.position[id(node)])
            if not values and f["merged"]:
                f["callee_params"].add(int(node[1][1:]))
                return set()
            if depth < 4 and values:
                out = set()
                for v in values:
                    out |= self.target(f, v, depth + 1)
                return out
            return {("pointer",)}
        if head == "i32.load":
            inner = next(x for x in node[1:] if is_list(x))
            if self.is_vptr(f, inner):
                return {("slot", offset_of(node))}
            if inner[0] == "i32.add":
                return self.indexed_slots(f, node, inner)
        return {("pointer",)}

    def is_vptr(self, f, node):
        if node[0] == "i32.load":
            return True
        if node[0] == "local.tee":
            return is_list(node[2], "i32.load")
        if node[0] == "local.get":
            values = self.reaching(f, node[1], self.m.position[id(node)])
            return any(is_list(v, "i32.load") and offset_of(v) == 0 for v in values)
        return False

    def indexed_slots(self, f, load, add):
        """vptr + index * 4: the index's constants, from the nearest
        assignment back to the first that is not a constant."""
        shift = next((x for x in add[1:] if is_list(x, "i32.shl")), None)
        if shift and is_list(shift[1], "local.get") and shift[2][:2] == ["i32.const", "2"]:
            at = self.m.position[id(shift[1])]
            before = sorted((p, v) for p, v in f["assign"].get(shift[1][1], []) if p < at)
            indices = set()
            for _, v in reversed(before):
                if not is_list(v, "i32.const"):
                    break
                indices.add(int(v[1]))
            if indices:
                return {("slot", offset_of(load) + 4 * i) for i in indices}
        return {("slots",)}

    def find_calls(self):
        m = self.m
        for name, f in m.funcs.items():
            f.update(calls=set(), indirect=[], merged=name.startswith(MERGED),
                     merged_calls=[], callee_params=set(), state=False)
        for f in m.funcs.values():
            def calls(node, f=f):
                if node[0] == "call":
                    callee = unescape(node[1][1:])
                    if callee.startswith("invoke_") and callee in m.imports:
                        code = callee[len("invoke_"):]
                        sig = (tuple(WASM_TYPES[c] for c in code[1:]),
                               () if code[0] == "v" else (WASM_TYPES[code[0]],))
                        f["indirect"].append((sig, self.target(f, node[2])))
                        self.callee_nodes.add(id(node[2]))
                    else:
                        f["calls"].add(callee)
                        if callee.startswith(MERGED):
                            f["merged_calls"].append((callee, node))
                elif node[0] == "call_indirect":
                    kind = next(x for x in node[1:] if is_list(x, "type"))[1][1:]
                    operands = [x for x in node[1:] if is_list(x) and x[0] != "type"]
                    f["indirect"].append((m.types[kind], self.target(f, operands[-1])))
                    self.callee_nodes.add(id(operands[-1]))
                elif node[0] in ("global.get", "global.set") and node[1] == self.state_global:
                    f["state"] = True
            walk(f["tree"], calls)
        # A merged function calls what its callers hand it.
        for f in m.funcs.values():
            for callee, node in f["merged_calls"]:
                for k in m.funcs[callee]["callee_params"]:
                    arg = node[2 + k] if 2 + k < len(node) else None
                    if arg is None:
                        continue
                    self.callee_nodes.add(id(arg))
                    index = int(arg[1]) if is_list(arg, "i32.const") else None
                    if index is not None and m.function_at(index):
                        f["indirect"].append((m.funcs[m.function_at(index)]["sig"], {("const", index)}))
                    else:
                        f["indirect"].append((None, {("pointer",)}))

    def find_pointers(self):
        """The functions whose index is a value the program holds: named by
        the code other than as a call's own target, or held by the data
        outside the vtables."""
        m = self.m
        held = set()
        for f in m.funcs.values():
            def constants(node):
                if node[0] == "i32.const" and id(node) not in self.callee_nodes:
                    held.add(int(node[1]))
            walk(f["tree"], constants)
        for base, data in m.segments:
            for off in range((-base) % 4, len(data) - 3, 4):
                if base + off not in self.vtable_words:
                    held.add(struct.unpack_from("<I", data, off)[0])
        self.pointers = defaultdict(set)
        for index, name in enumerate(m.table):
            if name in m.funcs and name not in self.in_vtables and index in held:
                self.pointers[m.funcs[name]["sig"]].add(name)

    def candidates(self, sig, target):
        kind = target[0]
        if kind == "const":
            name = self.m.function_at(target[1])
            return {name} if name else set()
        if kind == "slot":
            return self.slots[(target[1], sig)]
        if kind == "slots":
            return {n for (_, s), names in self.slots.items() if s == sig for n in names}
        if sig is None:
            return {n for names in self.pointers.values() for n in names}
        return self.pointers[sig]

    def pausing(self, roots):
        pause, why = set(roots), {}
        changed = True
        while changed:
            changed = False
            for name, f in self.m.funcs.items():
                if name in pause:
                    continue
                reason = next(("calls " + c for c in sorted(f["calls"]) if c in pause), None)
                if reason is None and own(name):
                    for sig, targets in f["indirect"]:
                        for t in targets:
                            hit = sorted(c for c in self.candidates(sig, t) if c in pause)
                            if hit:
                                reason = "calls %s through a %s" % (hit[0], {
                                    "const": "trampoline", "slot": "vtable", "slots": "vtable",
                                    "pointer": "pointer"}[t[0]])
                                break
                        if reason:
                            break
                if reason:
                    pause.add(name)
                    why[name] = reason
                    changed = True
        return pause, why


def main(argv):
    if len(argv) < 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    text = subprocess.run(["wasm-dis", argv[1]], check=True, capture_output=True,
                          text=True).stdout
    module = Module(text)
    # The state global: the one asyncify_start_unwind sets first.
    start = module.funcs.get(STATE_GLOBAL_EXPORT)
    sets = []
    if start:
        walk(start["tree"], lambda node: sets.append(node[1]) if node[0] == "global.set" else None)
    if not sets:
        print("FAIL: %s has no Asyncify (no %s)" % (argv[1], STATE_GLOBAL_EXPORT), file=sys.stderr)
        return 1
    graph = CallGraph(module, sets[0])
    roots = {name for name in argv[2:] if name in module.imports}
    if not roots:
        print("FAIL: none of the pausing imports %s is imported" % argv[2:], file=sys.stderr)
        return 1
    pause, why = graph.pausing(roots)
    able = {n for n, f in module.funcs.items() if f["state"]}
    missing = sorted(n for n in pause if n in module.funcs and n not in able)
    for name in missing:
        print("FAIL: %s can pause (it %s) but is not in the list of functions that may "
              "pause (ASYNCIFY_ONLY, src/web/CMakeLists.txt)" % (name, why[name]), file=sys.stderr)
    if missing:
        return 1
    print("asyncify list: the %d functions that can pause (of %d, %d vtables) are all made "
          "able to" % (len(pause - roots), len(module.funcs), graph.vtable_count))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
