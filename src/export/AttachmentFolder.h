#pragma once

#include <QString>

// ПапкаВложений: the folder of the archive the attached files go into, by the field «Имя
// вложенной папки в ZIP-архиве» ("XMLВложПапка", the scheme's "XMLВложПапкаКПТ"): "Images" for
// an empty field, "" (the archive's root, the files beside the document) for a single point,
// else the name typed, without a trailing "/" (a name no entry may carry, "../x", "C:x", is
// refused by the package, never mended here).
QString ПапкаВложений(const QString& вложПапка);

// ПутьВложения: the path the document names an attached file by, and the entry of the archive
// that holds it: the folder above and the file's name ("Images/Чертеж.pdf"; "Чертеж.pdf" for
// a single point).
QString ПутьВложения(const QString& вложПапка, const QString& имяФайла);

// ОшибкаПапкиВложений: why the folder of the attachments cannot name entries of the archive, by
// the rule every entry's name follows (ZipWriter::nameFault; a trailing "/" is taken): "../x", an
// absolute path, a "\"; "" when it can ("" and "." included). The scheme's names its own field.
// The export refuses such a folder before the document is written, the package before the
// archive is.
QString ОшибкаПапкиВложений(const QString& вложПапка, bool схема = false);

// ОдинПутьВАрхиве: two files that would go into the archive under one path (`path`: the entry, a
// path the document names), in the archive's words; the archive takes one file a path, letter
// case aside.
QString ОдинПутьВАрхиве(const QString& первый, const QString& второй, const QString& path);
