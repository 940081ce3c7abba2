// Preloaded into a test: records, in the file that TORMELIN_SYNCPROTOKOLL
// names, each write to a regular file, each fsync of a file or a folder and
// each call that gives a file a name, with the device and inode, so that a
// test can check that a file reaches the disk before it gets its name, and
// its name after. Tracing the calls from outside is not allowed everywhere;
// preloading is.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

template <typename Funktion> Funktion Echt(const char* name) {
    return reinterpret_cast<Funktion>(dlsym(RTLD_NEXT, name));
}

void Schreibe(const char* art, const struct stat& info) {
    const char* protokoll = getenv("TORMELIN_SYNCPROTOKOLL");
    if (protokoll == nullptr || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) {
        return;
    }
    const int fehlernummer = errno;
    if (FILE* datei = fopen(protokoll, "a")) {
        fprintf(datei, "%s %llu:%llu\n", art, static_cast<unsigned long long>(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
        fclose(datei);
    }
    errno = fehlernummer;
}

void NachDatei(const char* art, int datei) {
    struct stat info {};
    if (fstat(datei, &info) == 0) {
        Schreibe(art, info);
    }
}

// The file behind a name as it is before the call that renames or links it.
bool VorNamen(int ordner, const char* pfad, bool folgen, struct stat& info) {
    return fstatat(ordner, pfad, &info, folgen ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
}

// Records the naming once the call that gave the name succeeded.
int Benannt(bool bekannt, const struct stat& info, int ergebnis) {
    if (ergebnis == 0 && bekannt) {
        Schreibe("name", info);
    }
    return ergebnis;
}

} // namespace

extern "C" {

ssize_t write(int datei, const void* puffer, size_t anzahl) {
    NachDatei("write", datei);
    return Echt<ssize_t (*)(int, const void*, size_t)>("write")(datei, puffer, anzahl);
}

ssize_t pwrite(int datei, const void* puffer, size_t anzahl, off_t stelle) {
    NachDatei("write", datei);
    return Echt<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(datei, puffer, anzahl,
                                                                        stelle);
}

ssize_t writev(int datei, const struct iovec* teile, int anzahl) {
    NachDatei("write", datei);
    return Echt<ssize_t (*)(int, const struct iovec*, int)>("writev")(datei, teile, anzahl);
}

int fsync(int datei) {
    const int ergebnis = Echt<int (*)(int)>("fsync")(datei);
    if (ergebnis == 0) {
        NachDatei("sync", datei);
    }
    return ergebnis;
}

int fdatasync(int datei) {
    const int ergebnis = Echt<int (*)(int)>("fdatasync")(datei);
    if (ergebnis == 0) {
        NachDatei("sync", datei);
    }
    return ergebnis;
}

int rename(const char* alt, const char* neu) {
    struct stat info {};
    const bool bekannt = VorNamen(AT_FDCWD, alt, false, info);
    return Benannt(bekannt, info, Echt<int (*)(const char*, const char*)>("rename")(alt, neu));
}

int renameat(int altordner, const char* alt, int neuordner, const char* neu) {
    struct stat info {};
    const bool bekannt = VorNamen(altordner, alt, false, info);
    return Benannt(bekannt, info,
                   Echt<int (*)(int, const char*, int, const char*)>("renameat")(altordner, alt,
                                                                                 neuordner, neu));
}

int renameat2(int altordner, const char* alt, int neuordner, const char* neu, unsigned art) {
    struct stat info {};
    const bool bekannt = VorNamen(altordner, alt, false, info);
    return Benannt(bekannt, info,
                   Echt<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(
                       altordner, alt, neuordner, neu, art));
}

int link(const char* alt, const char* neu) {
    struct stat info {};
    const bool bekannt = VorNamen(AT_FDCWD, alt, false, info);
    return Benannt(bekannt, info, Echt<int (*)(const char*, const char*)>("link")(alt, neu));
}

int linkat(int altordner, const char* alt, int neuordner, const char* neu, int art) {
    struct stat info {};
    const bool bekannt = (art & AT_EMPTY_PATH) != 0 && alt[0] == '\0'
                             ? fstat(altordner, &info) == 0
                             : VorNamen(altordner, alt, (art & AT_SYMLINK_FOLLOW) != 0, info);
    return Benannt(bekannt, info,
                   Echt<int (*)(int, const char*, int, const char*, int)>("linkat")(
                       altordner, alt, neuordner, neu, art));
}
}
