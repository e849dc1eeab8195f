#pragma once

#include <QtGlobal>

#include <functional>
#include <string_view>

// A byte-level reading of a UTF-8 XML text for the scan of a large extract: the start and end
// tags with their offsets, the attributes as written and, where the receiver asks for it, the
// text. It reads the plain form the registry writes (declaration, comments, processing
// instructions, CDATA sections, the predefined entities and character references, namespace
// prefixes) and checks that the text is well-formed as it goes; anything else (a DOCTYPE, an
// entity of the document's own, a name outside ASCII, a form it cannot be sure of) makes it
// refuse, and the caller reads the file with the full XML reader instead. It never takes a
// text the full reader would refuse.

class ПриемникБайтовогоЧтения {
public:
    struct Атрибут {
        std::string_view префикс;   // empty: none
        std::string_view имя;       // the local name
        std::string_view значение;  // as written, between the quotes
        // No reference and no tab or line end in the value: it reads as written.
        bool простое = true;
    };

    virtual ~ПриемникБайтовогоЧтения() = default;
    // A start tag: `начало` is the offset of its "<". False refuses the text.
    virtual bool началоЭлемента(std::string_view local, std::string_view prefix, const Атрибут* атрибуты, int число,
                                qint64 начало) = 0;
    // The end of the element last started and not ended: `конец` is the offset after its ">".
    virtual void конецЭлемента(qint64 конец) = 0;
    // Whether the text at this place is wanted (it is then given, decoded, through текст).
    virtual bool нуженТекст() const = 0;
    virtual void текст(std::string_view) = 0;
    // The names the receiver keeps (those of the open elements) are to be replaced by what
    // `перенести` gives for each: the bytes they point into are about to be overwritten.
    virtual void перенестиИмена(const std::function<std::string_view(std::string_view)>& перенести) = 0;
};

// Reads up to `size` bytes into `data`: how many, 0 at the end, -1 on an error.
using ЧтениеБайт = std::function<qint64(char* data, qint64 size)>;

// Reads `size` bytes at `data` (a UTF-8 text without byte-order mark); offsets are told from
// `смещение`. `кодировкаИзвестна`: the text is UTF-8 whatever its declaration names; otherwise
// a declaration naming another encoding refuses. False: refused (the receiver has seen part of
// the events and is to be thrown away).
bool БайтовоеЧтениеXml(const char* data, qint64 size, qint64 смещение, bool кодировкаИзвестна,
                       ПриемникБайтовогоЧтения& приемник);
// The same over a file read through `читать` into a window of `окно` bytes, so that memory
// stays small whatever the file's size; a token longer than a quarter of the window refuses.
bool БайтовоеЧтениеXml(const ЧтениеБайт& читать, qint64 окно, qint64 смещение, bool кодировкаИзвестна,
                       ПриемникБайтовогоЧтения& приемник);
