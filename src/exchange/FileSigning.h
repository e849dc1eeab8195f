#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "platform/GostCrypto.h"

// Signatures of the package's files: each file gets its detached signature "<file>.sig" beside
// it (DER; GOST R 34.10-2012 of the key's size, the signing time and the signer's certificate),
// made with the key the certificate chooser configured, the passphrase or PIN asked each time.

// Signs one file; the signature is written atomically. False, with `error`, when the file does
// not read, the key does not open or the GOST engine is missing: then nothing is written.
bool ПодписатьФайл(const QString& path, const ИсточникКлюча& key, QString* error);

// What signing and the package say when the plan has no document of the mode (1 the plan's,
// 2 the statement's, 5 the scheme's): that it is not formed and how to form it.
QString ДокументНеСформирован(int mode);

// The plan's field values by key, as the signing modes read the paths of the plan's files.
using ЗначениеПоляПлана = std::function<QString(const QString& key)>;

// The files of the package table, resolved on disk: the plan's ("XMLДопФайлы") or, with
// `схема`, the scheme's ("XMLДопФайлыКПТ").
using ФайлыПакетаПлана = std::function<QStringList(bool схема)>;

// The signing operation of the main window's commands, by mode: 0 the file at `path`, or one
// the user chooses when `path` is empty; 1 the plan's XML ("XMLПутьКФайлу"); 2 the statement's
// XML ("XMLПутьКФайлуЗаявления"); 3 the files of the package table; 4 the plan's XML, the
// statement's XML when there is one and the table's files; 5 the scheme's XML
// ("XMLПутьКФайлуКПТ"); 6 the files of the scheme's package table. Every file is read before
// anything is signed, and the key is opened once for all of them: a file that is missing or
// unreadable stops the run with nothing signed. Failures go to the signature protocol and a
// message names them; a success is reported in a message. True when every file was signed.
// A file that is not on disk is named once, with what helps: for a document of the plan its
// export again or «Обзор...» at its path, for a file of the package table `совет`(file) when
// given. A success puts its outcome on the status line too (in place of an earlier «Подпись
// отменена.»). `несовпадение` is the line of the user's choice to sign a document that does not
// match the plan (ДокументПланаАктуален): a signing done with it writes it into the protocol as a
// warning and says it in its message, under a warning icon. Without `сообщитьУспех` a success
// is told on the status line alone (a signing that is one step of a command that reports last).
using СоветПоФайлу = std::function<QString(const QString& file)>;
bool ПодписатьФайлыПлана(int mode, const QString& path, const ЗначениеПоляПлана& значение,
                         const ФайлыПакетаПлана& файлыПакета = {}, const СоветПоФайлу& совет = {},
                         const QString& несовпадение = {}, bool сообщитьУспех = true);

// keyREDS: the user chooses a signed file (or its ".sig"); the message tells the verdict, the
// signer and the signing time. The signer's certificate is not checked against a list of
// trusted certificates, and the message says so.
void ПроверитьПодписьФайла();
