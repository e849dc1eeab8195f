#pragma once

#include <QList>
#include <QString>

struct sqlite3;

// One row of the classifier as the level lists use it (a Null reads as "").
struct СтрокаКладр {
    QString code, name, socr, index, ocatd;
    bool operator==(const СтрокаКладр&) const = default;
};

// The converted address classifier (KladrSchema.h), opened read-only. Opening never
// creates a file; the connection is defensive, trusts no schema and checks that the tables
// and columns it reads are there. Every statement takes the code parts as bound
// parameters, each checked first as a digit string of its width (anything else counts as
// the part's "none" value). Lists are ordered by NAME in Russian order («Ё» among «Е»,
// letter case ignored), then in the source's order, and hold at most 32001 rows; the
// look-ups K, T and H return rows in the source's order.
class AddressClassifier {
public:
    static constexpr int МаксимумСтрок = 32001;

    AddressClassifier() = default;
    ~AddressClassifier();
    AddressClassifier(const AddressClassifier&) = delete;
    AddressClassifier& operator=(const AddressClassifier&) = delete;

    // Opens a converted classifier; false with a reason in the program's words.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString& error() const { return m_error; }

    // R: every region (characters 3 to 11 zeros, actuality not tested).
    QList<СтрокаКладр> регионы() const;
    // D: current districts of the region.
    QList<СтрокаКладр> районы(const QString& r) const;
    // C1: cities directly under the region.
    QList<СтрокаКладр> городаРегиона(const QString& r) const;
    // C2: current cities of the district.
    QList<СтрокаКладр> городаРайона(const QString& r, const QString& d) const;
    // L1, L2, L3: current localities of the city (c "000": of the district, d and c "000":
    // of the region).
    QList<СтрокаКладр> населенныеПункты(const QString& r, const QString& d, const QString& c) const;
    // S1 to S4: current streets of the place (zeros for the levels it lies in none of),
    // SOCR not "ДОМ".
    QList<СтрокаКладр> улицы(const QString& r, const QString& d, const QString& c, const QString& l) const;
    // K: the current KLADR rows of exactly that place.
    QList<СтрокаКладр> место(const QString& r, const QString& d, const QString& c, const QString& l) const;
    // T: the current STREET rows of the street, SOCR not "ДОМ".
    QList<СтрокаКладр> улица(const QString& r, const QString& d, const QString& c, const QString& l,
                             const QString& s) const;
    // H: the DOMA rows of the street (s "0000": of the place).
    QList<СтрокаКладр> дома(const QString& r, const QString& d, const QString& c, const QString& l,
                            const QString& s) const;

private:
    QList<СтрокаКладр> select(const char* sql, std::initializer_list<QString> parameters) const;
    bool fail(const QString& reason);

    sqlite3* m_db = nullptr;
    QString m_error;
};
