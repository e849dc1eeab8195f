#!/usr/bin/env python3
"""Names every mutable that a source file keeps beyond a function's run: one line "file name" each.

    TesseraMutables.py <src folder> <path under it>...

cmake/TesseraLayers.cmake compares the lines with the ```logic-mutables block. What is read:
the file's text with its comments, string and character literals and preprocessor lines taken
out, its braces followed scope by scope (a namespace, a class, a function's body or an
initialiser), its statements split at ";" and at the braces. Whatever the indentation, a mutable
is
  - a variable at namespace scope (an unnamed or a nested namespace's included),
  - a `static` data member of a class (its definition outside the class counts as well),
  - a `static` variable in a function's body,
  - a `thread_local` variable anywhere,
  - a `Q_GLOBAL_STATIC`/`Q_GLOBAL_STATIC_WITH_ARGS`/`Q_APPLICATION_STATIC` (its second argument
    is the name),
that is not a constant: `constexpr`, `const` right before its name (`char* const`) or `const`
before a type that is no pointer makes one (`const char* p` is a pointer that may be set again);
`constinit` does not. A structured binding (`static auto [a, b] = ...;`) names each of its names,
a pointer to a function (`int (*f)(int)`, `void (Class::*m)()`, an array of them) its own. A declaration (`extern`, a function's, a type's,
`using`, `typedef`, `friend`) is none. A name followed by parentheses is a function unless what
they hold starts with a literal (`QString x("...")`). The name is the declarator's last word
(`Class::member` is `member`); a declaration of several (`static int a, b;`) names each. The
braces of an initialiser are read as a function's body (a lambda's `static` local that
initialises a variable is one as well).
"""
import re
import sys

WORD = r"[A-Za-z_0-9\u0080-\U0010ffff]"
NAME = re.compile(rf"({WORD}+)\s*$")
SPECIFIERS = ("static", "inline", "thread_local", "constinit", "mutable", "volatile")
NOT_VARIABLES = ("constexpr", "extern", "using", "typedef", "class", "struct", "enum",
                 "union", "namespace", "template", "return", "friend", "static_assert", "delete",
                 "goto", "case", "else", "throw", "co_return", "operator", "public", "private",
                 "protected", "if", "for", "while", "switch", "do", "break", "continue", "default",
                 "emit", "Q_EMIT")
# `auto [a, b]` (a reference or `const` before it too): the declarator of a structured binding.
STRUCTURED_BINDING = re.compile(rf"(?:const\s+|constexpr\s+|volatile\s+)*auto\s*&{{0,2}}\s*\[([^\]]*)\]$")
# `int (*f)(int)`, `void (Class::*m)()`, `int (*const f)(int)`, `void (*table[3])()`: a pointer to
# a function (or a member) by its name; group 2 is the `const` of the pointer itself.
FUNCTION_POINTER = re.compile(
    rf"[^()]*\(\s*(?:[\w:]+::)?\*\s*((const)\s+)?({WORD}+)\s*(?:\[[^\]]*\]\s*)*\)\s*\(.*\)[^()]*$")
GLOBAL_STATIC = re.compile(r"\bQ_(?:GLOBAL_STATIC(?:_WITH_ARGS)?|APPLICATION_STATIC)\s*\(")


def plain_text(text):
    """`text` with comments, literals and preprocessor lines blanked (line ends kept); a string
    literal becomes "S", a character literal 'C'."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        line_start = False
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and (i == 0 or not re.match(WORD, text[i - 1]) or text[i - 1] in "uU8L"):
            open_at = text.find("(", i + 2)
            delimiter = ")" + text[i + 2:open_at] + '"'
            end = text.find(delimiter, open_at)
            end = n if end < 0 else end + len(delimiter)
            out.append('"S"' + "\n" * text.count("\n", i, end))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == "'" and i > 0 and re.match(r"[0-9A-Fa-f]", text[i - 1]) and re.match(r"[0-9A-Fa-f]", text[i + 1: i + 2] or " "):
                out.append(" ")  # a digit separator (1'000)
                i += 1
                continue
            out.append('"S"' if c == '"' else "'C'")
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching(text, at, opening, closing):
    """The index after the bracket that closes the one at `at`."""
    depth = 0
    for i in range(at, len(text)):
        if text[i] == opening:
            depth += 1
        elif text[i] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def global_statics(text):
    """The names of the Q_GLOBAL_STATICs (and Q_APPLICATION_STATICs) of `text`, and the text with
    them blanked."""
    names = []
    while True:
        found = GLOBAL_STATIC.search(text)
        if not found:
            return names, text
        end = matching(text, found.end() - 1, "(", ")")
        inside = text[found.end():end - 1]
        depth, parts, part = 0, [], ""
        for c in inside:
            if c in "<([{":
                depth += 1
            elif c in ">)]}":
                depth -= 1
            if c == "," and depth == 0:
                parts.append(part)
                part = ""
            else:
                part += c
        parts.append(part)
        if len(parts) >= 2 and NAME.search(parts[1].strip()):
            names.append(NAME.search(parts[1].strip()).group(1))
        text = text[:found.start()] + " " * (end - found.start()) + text[end:]


def without_brackets(text):
    """`text` without what stands in its angle brackets and parentheses."""
    out, depth = [], 0
    for c in text:
        if c in "<(":
            depth += 1
        elif c in ">)":
            depth = max(0, depth - 1)
        elif depth == 0:
            out.append(c)
    return "".join(out)


def top_level(text, chars):
    """The index of the first of `chars` in `text` outside brackets, or -1."""
    depth = 0
    for i, c in enumerate(text):
        if c in "([<":
            depth += 1
        elif c in ")]>":
            depth = max(0, depth - 1)
        elif depth == 0 and c in chars:
            return i
    return -1


def leading_words(statement):
    """The statement without its access labels, attributes and macro words in capitals."""
    while True:
        before = statement
        statement = re.sub(r"^\s*(public|private|protected)(\s+(slots|Q_SLOTS))?\s*:(?!:)", "", statement)
        statement = re.sub(r"^\s*(signals|Q_SIGNALS|Q_SLOTS)\s*:(?!:)", "", statement)
        statement = re.sub(r"^\s*\[\[[^\]]*\]\]", "", statement)
        statement = re.sub(r"^\s*[A-Z][A-Z0-9_]+\s*(\([^()]*\))?(?=\s)", "", statement)
        if statement == before:
            return statement.strip()


def declarators(rest):
    """`rest` (a declaration after its specifiers) split at its top-level commas, each declarator
    after the first given the first one's type: `int* a = 1, b` is `int* a = 1` and `int b`."""
    parts, depth, start = [], 0, 0
    for i, c in enumerate(rest):
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth = max(0, depth - 1)
        elif c == "," and depth == 0:
            parts.append(rest[start:i])
            start = i + 1
    parts.append(rest[start:])
    if len(parts) == 1:
        return parts
    first = parts[0]
    cut = top_level(first, "={")
    head = (first if cut < 0 else first[:cut]).rstrip()
    found = NAME.search(head)
    if not found:
        return parts[:1]
    # The type the others share: the first's without its own pointer and reference marks.
    shared = head[:found.start()].rstrip().rstrip("*& ").rstrip()
    return [first] + [f"{shared} {part.strip()}" for part in parts[1:]]


def variables(statement, scope):
    """The names of the mutables `statement` declares in a scope of kind `scope`."""
    statement = " ".join(leading_words(statement).split())
    if not statement:
        return []
    found = re.match(r"((?:(?:%s)\s+)*)(.*)$" % "|".join(SPECIFIERS), statement, re.S)
    specifiers, rest = found.group(1), found.group(2)
    names = []
    for declarator in declarators(rest):
        found = variable(specifiers + declarator, scope)
        if isinstance(found, list):
            names += found
        elif found:
            names.append(found)
    return names


def variable(statement, scope):
    """The name of the mutable `statement` declares in a scope of kind `scope`, or None."""
    statement = " ".join(leading_words(statement).split())
    if not statement:
        return None
    words = []
    rest = statement
    while True:
        found = re.match(r"(\w+)\s+", rest)
        if not found or found.group(1) not in SPECIFIERS:
            break
        words.append(found.group(1))
        rest = rest[found.end():]
    if scope == "class" and "static" not in words:
        return None
    if scope == "block" and "static" not in words and "thread_local" not in words:
        return None
    if (re.match(r"(%s)\b" % "|".join(NOT_VARIABLES), rest) or not re.match(WORD, rest[:1] or " ")
            or re.search(r"\boperator\b", rest)):
        return None
    # The declarator: up to its initialiser.
    cut = top_level(rest, "={")
    head = (rest if cut < 0 else rest[:cut]).strip()
    binding = STRUCTURED_BINDING.match(head)
    if binding:
        if re.match(r"(const|constexpr)\b", head):
            return []
        return [name.strip() for name in binding.group(1).split(",") if name.strip()]
    pointer = FUNCTION_POINTER.match(head)
    if pointer:
        return [] if pointer.group(2) or re.match(r"constexpr\b", head) else [pointer.group(3)]
    # A function's qualifiers after its parameters (`noexcept`, `const`, `override`, ...).
    while True:
        stripped = re.sub(r"\s*(\bnoexcept\s*(\([^()]*\))?|\boverride|\bfinal|\bconst|&&?)$", "", head)
        if stripped == head or not stripped.endswith(")"):
            break
        head = stripped
    if head.endswith(")"):
        depth, i = 0, len(head) - 1
        while i >= 0:
            depth += head[i] == ")"
            depth -= head[i] == "("
            if depth == 0:
                break
            i -= 1
        inside = head[i + 1:-1].strip()
        if not re.match(r'("S"|\'C\'|[0-9.\-])', inside):
            return None  # a function
        head = head[:i].strip()
    while head.endswith("]"):
        head = head[:head.rfind("[")].strip()
    found = NAME.search(head)
    if not found or found.start() == 0:
        return None  # a lone word: no type before it
    name = found.group(1)
    type_part = head[:found.start()].rstrip()
    if type_part.endswith("::"):
        type_part = re.sub(r"(\w+::)+$", "", type_part).rstrip()
    if not type_part or type_part.endswith((".", "->", ",")) or re.search(r"[-+/%!|^?]$", type_part):
        return None
    if re.search(r"(^|[\s*&])const$", type_part) or re.match(r"constexpr\b", type_part):
        return None
    # `const` before the type holds for what a pointer points at, not for the pointer.
    if re.match(r"const\b", type_part) and "*" not in without_brackets(type_part):
        return None
    return name


def mutables(text):
    """The names of the mutables of a source's text, in their order."""
    names, text = global_statics(plain_text(text))
    return names + scoped(text, "namespace")


def scoped(text, scope):
    """The names of the mutables of `text` read in a scope of kind `scope`, in their order."""
    names = []
    scopes = [scope]
    statement = ""
    i = 0
    while i < len(text):
        c = text[i]
        if c == ";":
            names += variables(statement, scopes[-1])
            statement = ""
        elif c == "{":
            head = " ".join(leading_words(statement).split())
            if scopes[-1] in ("namespace", "class"):
                if re.match(r"(inline\s+)?namespace\b|extern\s+\"S\"", head):
                    scopes.append("namespace")
                    statement = ""
                elif re.search(r"\b(class|struct|union)\b", head) and "(" not in head and top_level(head, "=") < 0:
                    scopes.append("class")
                    statement = ""
                elif not re.search(r"\boperator\b", head) and (
                        re.search(r"\benum\b", head) or top_level(head, "=") >= 0 or (head and "(" not in head)):
                    # An initialiser (or an enumeration): read as part of the statement, and
                    # as a function's body (a lambda's static locals).
                    end = matching(text, i, "{", "}")
                    names += scoped(text[i + 1:end - 1], "block")
                    statement += text[i:end]
                    i = end
                    continue
                else:
                    scopes.append("block")
                    statement = ""
            else:
                if re.match(r"(static|thread_local)\b", head) and not re.search(r"\boperator\b", head):
                    end = matching(text, i, "{", "}")
                    names += scoped(text[i + 1:end - 1], "block")
                    statement += text[i:end]
                    i = end
                    continue
                scopes.append("block")
                statement = ""
        elif c == "}":
            if len(scopes) > 1:
                scopes.pop()
            statement = ""
        else:
            statement += c
        i += 1
    return names


def main():
    root = sys.argv[1]
    for relative in sys.argv[2:]:
        with open(f"{root}/{relative}", encoding="utf-8", errors="replace") as source:
            text = source.read()
        for name in dict.fromkeys(mutables(text)):
            print(f"src/{relative} {name}")


if __name__ == "__main__":
    main()
