// Writing an output file so that nothing is lost: the file is replaced only
// once every byte has reached the disk, and only a regular file that the user
// may write is replaced. Every file Tormelin writes goes through here: card
// pictures, PDF sheets, decks and the folders of card files.
#pragma once

#include "ausgabe/schreibfehler.h"

#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>

namespace tormelin::ausgabe {

// Writes `inhalt` to `pfad`, the path's bytes as the file system takes them
// (QFile::encodeName for a QString; Qt cannot hold every byte string). A
// name that exists as anything but a regular file (a folder, a device, a
// dangling link) is refused, and so is a file the user may not write (root
// may write any); a link to a regular file is written through unless
// `verknuepfung` refuses it, and a file replaced keeps its rights. On
// failure no temporary file is left and an earlier file of that name stays
// as it was; on success the folder is synced too.
std::optional<Schreibfehler> SchreibeDatei(const QByteArray& pfad, const QByteArray& inhalt,
                                           Verknuepfung verknuepfung = Verknuepfung::Folgen);

// Gives the finished file `fertig` the name `pfad` in the same file system
// once its bytes are on the disk, refusing a name as SchreibeDatei does and
// keeping the rights of a file it replaces. On failure `fertig` stays where
// it is. The caller syncs the folder once all its names are given.
std::optional<Schreibfehler> SetzeEin(const QByteArray& fertig, const QByteArray& pfad,
                                      Verknuepfung verknuepfung = Verknuepfung::Folgen);

// Brings the folder's names to the disk, so that a file renamed into it
// keeps its name after a power cut. A file system that cannot sync a folder
// has nothing to sync.
void SynchronisiereOrdner(const QByteArray& ordner);

// A hidden folder of this process's own, ".tormelin-XXXXXX", for work whose
// files get their names with SetzeEin only when all of it is done: inside a
// folder of card files, or beside a file about to be written. It goes, with
// everything in it, when this object goes.
class Zwischenordner {
  public:
    // Inside the folder `ordner`.
    static Zwischenordner In(const QByteArray& ordner);
    // In the folder of `pfad`, or of the file that an allowed link there
    // leads to, so that the finished file only needs renaming; none where
    // SchreibeDatei would refuse `pfad`.
    static Zwischenordner Neben(const QByteArray& pfad);

    Zwischenordner(Zwischenordner&& anderer) noexcept;
    Zwischenordner& operator=(Zwischenordner&&) = delete;
    Zwischenordner(const Zwischenordner&) = delete;
    Zwischenordner& operator=(const Zwischenordner&) = delete;
    ~Zwischenordner();

    // Why the folder could not be made; nothing if it was.
    std::optional<Schreibgrund> Hindernis() const { return hindernis_; }
    const QByteArray& Pfad() const { return pfad_; }
    // The folder it lies in, which SetzeEin's names go to.
    const QByteArray& Ort() const { return ort_; }

    // Writes `inhalt` as the new file `name` in this folder, unsynced: it
    // reaches the disk for good only through SetzeEin.
    std::optional<Schreibfehler> Lege(std::string_view name, std::string_view inhalt) const;

  private:
    Zwischenordner(QByteArray ort, std::optional<Schreibgrund> hindernis);

    QByteArray ort_;
    QByteArray pfad_;
    std::optional<Schreibgrund> hindernis_;
};

} // namespace tormelin::ausgabe
