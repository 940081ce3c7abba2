// Writing an output file so that nothing is lost: the file is replaced only
// once every byte has reached the disk, and only a regular file is replaced.
#pragma once

#include "ausgabe/schreibfehler.h"

#include <QByteArray>
#include <optional>

namespace tormelin::ausgabe {

// Writes `inhalt` to `pfad`, the path's bytes as the file system takes them
// (QFile::encodeName for a QString; Qt cannot hold every byte string). A
// name that exists as anything but a regular file (a folder, a device, a
// dangling link) is refused. On failure no temporary file is left and an
// earlier file of that name stays as it was.
std::optional<Schreibfehler> SchreibeDatei(const QByteArray& pfad, const QByteArray& inhalt,
                                           Verknuepfung verknuepfung = Verknuepfung::Folgen);

} // namespace tormelin::ausgabe

namespace tormelin::ausgabe {

// Gives the finished file `fertig` the name `pfad` in the same file system,
// refusing a name as SchreibeDatei does and keeping the rights of a file it
// replaces. On failure `fertig` stays where it is.
std::optional<Schreibfehler> SetzeEin(const QByteArray& fertig, const QByteArray& pfad,
                                      Verknuepfung verknuepfung = Verknuepfung::Folgen);

} // namespace tormelin::ausgabe
