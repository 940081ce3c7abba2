#include "ausgabe/datei.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tormelin::ausgabe {

namespace {

// The file that the name leads to and its permissions, or why the name
// cannot take a new file.
struct Ziel {
    QByteArray pfad;
    mode_t rechte = 0666;
    bool vorhanden = false;
};

std::optional<Schreibgrund> PruefeZiel(Ziel& ziel, Verknuepfung verknuepfung) {
    struct stat info {};
    if (lstat(ziel.pfad.constData(), &info) != 0) {
        return errno == ENOENT ? std::nullopt : std::optional(GrundZurFehlernummer(errno));
    }
    if (S_ISLNK(info.st_mode)) {
        char aufgeloest[PATH_MAX];
        if (verknuepfung == Verknuepfung::Verweigern ||
            realpath(ziel.pfad.constData(), aufgeloest) == nullptr ||
            stat(aufgeloest, &info) != 0) {
            return Schreibgrund::KeineGewoehnlicheDatei;
        }
        ziel.pfad = aufgeloest;
    }
    if (S_ISDIR(info.st_mode)) {
        return Schreibgrund::IstOrdner;
    }
    if (!S_ISREG(info.st_mode)) {
        return Schreibgrund::KeineGewoehnlicheDatei;
    }
    // The folder's rights alone would let the rename replace a file whose
    // own rights forbid writing it; like every other program, Tormelin
    // leaves such a file as it is. Root may write any file.
    if (faccessat(AT_FDCWD, ziel.pfad.constData(), W_OK, AT_EACCESS) != 0) {
        return GrundZurFehlernummer(errno);
    }
    ziel.rechte = info.st_mode & 07777;
    ziel.vorhanden = true;
    return std::nullopt;
}

QByteArray Ordner(const QByteArray& pfad) {
    const qsizetype schraegstrich = pfad.lastIndexOf('/');
    if (schraegstrich < 0) {
        return ".";
    }
    return schraegstrich == 0 ? QByteArray("/") : pfad.left(schraegstrich);
}

// A short name in `ordner` that this process tries for its temporary file;
// short, so that a long target name does not make it too long.
QByteArray Zwischenname(const QByteArray& ordner) {
    static std::atomic<unsigned> zaehler{0};
    return ordner + "/.tormelin-" + QByteArray::number(getpid()) + '-' +
           QByteArray::number(zaehler++);
}

// Opens a file without a name where the file system allows it, so that a
// run killed while writing leaves nothing behind; else one under a free
// temporary name, which `name` then holds.
int OeffneZwischendatei(const QByteArray& ordner, QByteArray& name) {
    const int datei = open(ordner.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (datei >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
        return datei;
    }
    for (;;) {
        name = Zwischenname(ordner);
        const int benannt = open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (benannt >= 0 || errno != EEXIST) {
            return benannt;
        }
    }
}

// Gives the unnamed file a temporary name beside its target.
bool Benenne(int datei, const QByteArray& ordner, QByteArray& name) {
    const std::string offen = "/proc/self/fd/" + std::to_string(datei);
    for (;;) {
        name = Zwischenname(ordner);
        if (linkat(AT_FDCWD, offen.c_str(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
}

// Gives the unnamed file the target's free name at once, so that not even
// a temporary name can be left behind; false if the name is taken meanwhile
// or the file has a name already.
bool BenenneDirekt(int datei, const QByteArray& zwischenname, const QByteArray& pfad) {
    const std::string offen = "/proc/self/fd/" + std::to_string(datei);
    return zwischenname.isEmpty() &&
           linkat(AT_FDCWD, offen.c_str(), AT_FDCWD, pfad.constData(), AT_SYMLINK_FOLLOW) == 0;
}

bool SchreibeAlles(int datei, std::string_view inhalt) {
    const char* rest = inhalt.data();
    std::size_t uebrig = inhalt.size();
    while (uebrig > 0) {
        const ssize_t geschrieben = write(datei, rest, uebrig);
        if (geschrieben < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        rest += geschrieben;
        uebrig -= static_cast<std::size_t>(geschrieben);
    }
    return true;
}

} // namespace

std::optional<Schreibgrund> Schreibhindernis(const std::string& pfad, Verknuepfung verknuepfung) {
    Ziel ziel{QByteArray::fromStdString(pfad)};
    if (auto grund = PruefeZiel(ziel, verknuepfung)) {
        return grund;
    }
    if (access(Ordner(ziel.pfad).constData(), W_OK | X_OK) != 0) {
        return GrundZurFehlernummer(errno);
    }
    return std::nullopt;
}

std::optional<Schreibfehler> SchreibeDatei(const QByteArray& pfad, const QByteArray& inhalt,
                                           Verknuepfung verknuepfung) {
    Ziel ziel{pfad};
    if (const auto grund = PruefeZiel(ziel, verknuepfung)) {
        return Schreibfehler{*grund, false};
    }
    const QByteArray ordner = Ordner(ziel.pfad);
    QByteArray zwischenname;
    const int datei = OeffneZwischendatei(ordner, zwischenname);
    if (datei < 0) {
        return Schreibfehler{GrundZurFehlernummer(errno), false};
    }
    // Every byte on the disk before the name changes hands: fsync reports
    // what a full disk or a file-size limit kept back.
    const bool geschrieben =
        SchreibeAlles(datei, {inhalt.constData(), std::size_t(inhalt.size())}) &&
        (!ziel.vorhanden || fchmod(datei, ziel.rechte) == 0) && fsync(datei) == 0;
    const int schreibfehler = errno;
    if (geschrieben && !ziel.vorhanden && BenenneDirekt(datei, zwischenname, ziel.pfad)) {
        close(datei);
        SynchronisiereOrdner(ordner);
        return std::nullopt;
    }
    const bool benannt =
        geschrieben && (!zwischenname.isEmpty() || Benenne(datei, ordner, zwischenname));
    const int benennfehler = errno;
    close(datei);
    if (!geschrieben || !benannt) {
        if (!zwischenname.isEmpty()) {
            unlink(zwischenname.constData());
        }
        return Schreibfehler{GrundZurFehlernummer(geschrieben ? benennfehler : schreibfehler),
                             true};
    }
    if (rename(zwischenname.constData(), ziel.pfad.constData()) != 0) {
        const int fehlernummer = errno;
        unlink(zwischenname.constData());
        return Schreibfehler{GrundZurFehlernummer(fehlernummer), false};
    }
    SynchronisiereOrdner(ordner);
    return std::nullopt;
}

void SynchronisiereOrdner(const QByteArray& ordner) {
    const int datei = open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (datei >= 0) {
        fsync(datei);
        close(datei);
    }
}

std::optional<Schreibfehler> SetzeEin(const QByteArray& fertig, const QByteArray& pfad,
                                      Verknuepfung verknuepfung) {
    Ziel ziel{pfad};
    if (const auto grund = PruefeZiel(ziel, verknuepfung)) {
        return Schreibfehler{*grund, false};
    }
    // fsync reports what a full disk kept back of bytes written unsynced.
    const int datei = open(fertig.constData(), O_RDONLY | O_CLOEXEC);
    if (datei < 0) {
        return Schreibfehler{GrundZurFehlernummer(errno), false};
    }
    const bool synchron = fsync(datei) == 0;
    const int syncfehler = errno;
    close(datei);
    if (!synchron) {
        return Schreibfehler{GrundZurFehlernummer(syncfehler), true};
    }
    if ((ziel.vorhanden && chmod(fertig.constData(), ziel.rechte) != 0) ||
        rename(fertig.constData(), ziel.pfad.constData()) != 0) {
        return Schreibfehler{GrundZurFehlernummer(errno), false};
    }
    return std::nullopt;
}

Zwischenordner::Zwischenordner(QByteArray ort, std::optional<Schreibgrund> hindernis)
    : ort_(std::move(ort)), hindernis_(hindernis) {
    if (hindernis_) {
        return;
    }
    QByteArray muster = ort_ + "/.tormelin-XXXXXX";
    if (mkdtemp(muster.data()) == nullptr) {
        hindernis_ = GrundZurFehlernummer(errno);
        return;
    }
    pfad_ = muster;
}

Zwischenordner Zwischenordner::In(const QByteArray& ordner) {
    return {ordner, std::nullopt};
}

Zwischenordner Zwischenordner::Neben(const QByteArray& pfad) {
    Ziel ziel{pfad};
    const auto grund = PruefeZiel(ziel, Verknuepfung::Folgen);
    return {Ordner(ziel.pfad), grund};
}

Zwischenordner::Zwischenordner(Zwischenordner&& anderer) noexcept
    : ort_(std::move(anderer.ort_)), pfad_(std::exchange(anderer.pfad_, {})),
      hindernis_(anderer.hindernis_) {}

Zwischenordner::~Zwischenordner() {
    if (!pfad_.isEmpty()) {
        std::error_code fehler;
        std::filesystem::remove_all(pfad_.toStdString(), fehler);
    }
}

std::optional<Schreibfehler> Zwischenordner::Lege(std::string_view name,
                                                  std::string_view inhalt) const {
    const QByteArray datei = pfad_ + '/' + QByteArray(name.data(), qsizetype(name.size()));
    const int offen = open(datei.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (offen < 0) {
        return Schreibfehler{GrundZurFehlernummer(errno), false};
    }
    const bool geschrieben = SchreibeAlles(offen, inhalt);
    const int fehlernummer = errno;
    if (close(offen) != 0 || !geschrieben) {
        return Schreibfehler{GrundZurFehlernummer(geschrieben ? errno : fehlernummer), true};
    }
    return std::nullopt;
}

} // namespace tormelin::ausgabe
