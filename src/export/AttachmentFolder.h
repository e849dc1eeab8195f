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
