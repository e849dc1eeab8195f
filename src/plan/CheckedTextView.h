#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <type_traits>

// A view of a table cell's characters that knows the table's text revision at the time it was
// taken and checks it each time it is read: a view kept across a change of the table's texts
// (which may have written over or let go of those characters) stops the program there, naming
// the fault, instead of reading whatever the memory holds by then. Debug and sanitizer builds
// hand these out from TextGrid::textView(); release builds hand out a plain QStringView.
class CheckedTextView {
public:
    CheckedTextView() = default;
    CheckedTextView(QStringView text, const std::uint64_t* revision)
        : m_text(text), m_revision(revision), m_seen(revision ? *revision : 0) {}

    // The characters, once the table is found unchanged since the view was taken.
    QStringView get() const {
        if (m_revision && *m_revision != m_seen)
            stale();
        return m_text;
    }
    operator QStringView() const { return get(); }

    qsizetype size() const { return get().size(); }
    qsizetype length() const { return get().size(); }
    bool isEmpty() const { return get().isEmpty(); }
    QChar at(qsizetype i) const { return get().at(i); }
    QChar operator[](qsizetype i) const { return get()[i]; }
    QString toString() const { return get().toString(); }
    QStringView trimmed() const { return get().trimmed(); }
    QStringView mid(qsizetype from, qsizetype n = -1) const { return get().mid(from, n); }
    QStringView left(qsizetype n) const { return get().left(n); }
    bool contains(QChar c) const { return get().contains(c); }
    const char16_t* utf16() const { return get().utf16(); }
    QStringView::const_iterator begin() const { return get().begin(); }
    QStringView::const_iterator end() const { return get().end(); }

    template <typename Text>
        requires(std::is_convertible_v<const Text&, QStringView> && !std::is_same_v<Text, CheckedTextView>)
    friend bool operator==(const CheckedTextView& a, const Text& b) { return a.get() == QStringView(b); }
    // (C++20 writes b == a and a != b from these.)
    friend bool operator==(const CheckedTextView& a, const CheckedTextView& b) { return a.get() == b.get(); }

private:
    [[noreturn]] static void stale();

    QStringView m_text;
    const std::uint64_t* m_revision = nullptr;
    std::uint64_t m_seen = 0;
};
