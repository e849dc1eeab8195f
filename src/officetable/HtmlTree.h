#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/LargeBuffers.h"

// ДеревоHtml: an HTML text as the table readers walk it: the elements and the text that libxml2's
// HTML parser makes of it (its repair of the markup included: the elements it implies and those it
// closes), taken from the parser's events in one pass, without the parser's own document. A node
// keeps only what the readers ask: its tag among those they tell apart (any other is
// `Тег::Другой`), its text, a cell's spans and a column's span and width. A text of tens of
// megabytes (a table of thousands of rows copied from a word processor) costs a few bytes a node
// and its characters once, and the time of the reading grows with the text, no faster.
class ДеревоHtml {
public:
    enum class Тег : std::uint8_t {
        Текст,
        Другой,
        Html,
        Head,
        Body,
        Table,
        Thead,
        Tbody,
        Tfoot,
        Tr,
        Td,
        Th,
        Col,
        Colgroup,
        P,
        Заголовок,  // h1 to h6
        Li,
        Pre,
        Br,
        Div,
        Ul,
        Ol,
        Center,
        Script,
        Style,
    };
    // No node: the end of a list of children.
    static constexpr int Нет = -1;
    struct Узел {
        Тег тег = Тег::Другой;
        int первый = Нет;    // the first child
        int следующий = Нет; // the next sibling
        // A text node's characters: where they stand in the tree's UTF-8 text, and how many bytes.
        int начало = 0;
        int длина = 0;
        // "rowspan" and "colspan" of a cell, "span" of a column (in `столбцов`): the number
        // written, 1 where none is or it is no number.
        int строк = 1;
        int столбцов = 1;
        // "width" of a column without its "*" or "%", -1 where none is or it is no number.
        double ширина = -1;
    };

    // The tree of the text (UTF-8); an empty tree where the parser gives nothing. The reading
    // stops, the tree left as far as it came, once `стоп` (where given) is set.
    static ДеревоHtml Разобрать(const QByteArray& html, const std::atomic<bool>* стоп = nullptr);

    // The first element of the text (its root, "html"), its siblings after it; Нет in an empty
    // tree.
    int корень() const { return m_корень; }
    const Узел& узел(int n) const { return m_узлы[static_cast<size_t>(n)]; }
    // The characters of a text node.
    QString текст(int n) const;
    bool элемент(int n, Тег тег) const { return n != Нет && узел(n).тег == тег; }

private:
    friend struct ПостроениеДереваHtml;
    std::vector<Узел, РазмещениеНаБольшихСтраницах<Узел>> m_узлы;
    std::vector<char, РазмещениеНаБольшихСтраницах<char>> m_текст;
    int m_корень = Нет;
};
