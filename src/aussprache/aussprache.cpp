#include "aussprache/aussprache.h"

#include "aussprache/sprechprotokoll.h"
#include "grundlage/text.h"
#include "programmteil/programmteil.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tormelin {
namespace {

namespace protokoll = sprechprotokoll;
using protokoll::Art;
using Uhr = std::chrono::steady_clock;

// A running helper program, which does every call of espeak-ng, and this
// end of the socket pair that is its standard input and output.
class Sprecher {
  public:
    static Wert<std::unique_ptr<Sprecher>> Starte();

    Sprecher(pid_t prozess, int ende) : prozess_(prozess), ende_(ende) {}
    Sprecher(const Sprecher&) = delete;
    Sprecher& operator=(const Sprecher&) = delete;

    // Ends the helper, busy or not, and reaps it.
    ~Sprecher() {
        close(ende_);
        if (!geerntet_) {
            kill(prozess_, SIGKILL);
            while (waitpid(prozess_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }

    // False for a helper that ended while it waited for a text; it is reaped
    // then, and its number may go to another process.
    bool Lebt() {
        geerntet_ = waitpid(prozess_, nullptr, WNOHANG) == prozess_;
        return !geerntet_;
    }

    // The content of the helper's answer of the kind `erwartet` to `text`,
    // or the reason it gave instead. A helper that crashed, took longer
    // than its time, or answered outside the protocol is of no more use.
    Wert<std::string> Frage(Art art, std::string_view text, Art erwartet);

    bool Brauchbar() const { return brauchbar_; }

  private:
    enum class Uebertragung { Fertig, Abgerissen, Abgelaufen };

    Uebertragung Warte(short ereignis, Uhr::time_point frist) const;
    // Moves `anzahl` bytes, `schritt(fertig)` a part at a time as send() or
    // read() does, and waits for `ereignis` while the socket is not ready.
    template <class Schritt>
    Uebertragung Uebertrage(std::size_t anzahl, short ereignis, Uhr::time_point frist,
                            Schritt schritt) const {
        for (std::size_t fertig = 0; fertig < anzahl;) {
            const ssize_t bewegt = schritt(fertig);
            if (bewegt > 0) {
                fertig += static_cast<std::size_t>(bewegt);
            } else if (bewegt < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (const auto warten = Warte(ereignis, frist); warten != Uebertragung::Fertig) {
                    return warten;
                }
            } else {
                return Uebertragung::Abgerissen;
            }
        }
        return Uebertragung::Fertig;
    }
    Uebertragung Sende(std::string_view bytes, Uhr::time_point frist) const;
    Uebertragung Empfange(char* ziel, std::size_t anzahl, Uhr::time_point frist) const;
    Fehler Versagt(Uebertragung wie);

    pid_t prozess_;
    int ende_;
    bool brauchbar_ = true;
    bool geerntet_ = false;
};

Wert<std::unique_ptr<Sprecher>> Sprecher::Starte() {
    const auto programm = Programmteildatei(protokoll::Programm);
    if (const auto* fehler = std::get_if<Fehler>(&programm)) {
        return *fehler;
    }
    const std::string& pfad = std::get<std::string>(programm);
    const auto nichtGestartet = [&](int fehler) {
        return Programmteilfehler(pfad, std::string("lässt sich nicht starten (") +
                                            std::strerror(fehler) + ")");
    };
    int enden[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, enden) != 0) {
        return nichtGestartet(errno);
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, enden[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&aktionen, enden[1], STDOUT_FILENO);
    // espeak-ng and the sound library it loads write English lines to
    // standard error ("Failed to create secure directory"), which are no
    // message for the user.
    posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&aktionen, STDERR_FILENO + 1);
    char* argumente[] = {const_cast<char*>(pfad.c_str()), nullptr};
    pid_t prozess = 0;
    const int fehler = posix_spawn(&prozess, pfad.c_str(), &aktionen, nullptr, argumente, environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(enden[1]);
    if (fehler != 0) {
        close(enden[0]);
        return nichtGestartet(fehler);
    }
    fcntl(enden[0], F_SETFL, fcntl(enden[0], F_GETFL) | O_NONBLOCK);
    return std::make_unique<Sprecher>(prozess, enden[0]);
}

Sprecher::Uebertragung Sprecher::Warte(short ereignis, Uhr::time_point frist) const {
    for (;;) {
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(frist - Uhr::now());
        if (rest.count() <= 0) {
            return Uebertragung::Abgelaufen;
        }
        pollfd warten{ende_, ereignis, 0};
        const int bereit = poll(&warten, 1, static_cast<int>(rest.count()));
        if (bereit > 0) {
            return Uebertragung::Fertig;
        }
        if (bereit < 0 && errno != EINTR) {
            return Uebertragung::Abgerissen;
        }
    }
}

Sprecher::Uebertragung Sprecher::Sende(std::string_view bytes, Uhr::time_point frist) const {
    return Uebertrage(bytes.size(), POLLOUT, frist, [&](std::size_t fertig) {
        // Never SIGPIPE: a helper that died is an answer, not the program's end.
        return send(ende_, bytes.data() + fertig, bytes.size() - fertig, MSG_NOSIGNAL);
    });
}

Sprecher::Uebertragung Sprecher::Empfange(char* ziel, std::size_t anzahl,
                                          Uhr::time_point frist) const {
    return Uebertrage(anzahl, POLLIN, frist, [&](std::size_t fertig) {
        return read(ende_, ziel + fertig, anzahl - fertig);
    });
}

Fehler Sprecher::Versagt(Uebertragung wie) {
    brauchbar_ = false;
    return Fehler{std::string{wie == Uebertragung::Abgelaufen ? protokoll::AntwortetNicht
                                                              : protokoll::Beschaedigt}};
}

// What the helper may answer: the kind asked for or a reason, and only what
// the kind can hold.
bool Stimmig(Art art, std::string_view inhalt) {
    switch (art) {
    case Art::Klang: {
        std::int32_t rate = 0;
        if (inhalt.size() < sizeof rate || (inhalt.size() - sizeof rate) % 2 != 0) {
            return false;
        }
        std::memcpy(&rate, inhalt.data(), sizeof rate);
        return rate >= 8000 && rate <= 48000;
    }
    case Art::Fehler:
        return !inhalt.empty() && IstGueltigesUtf8(inhalt);
    default:
        return IstGueltigesUtf8(inhalt);
    }
}

Wert<std::string> Sprecher::Frage(Art art, std::string_view text, Art erwartet) {
    const auto frist = Uhr::now() + protokoll::Frist(text.size());
    if (const auto gesendet = Sende(protokoll::Nachricht(art, text), frist);
        gesendet != Uebertragung::Fertig) {
        return Versagt(gesendet);
    }
    char kopf[protokoll::Kopflaenge];
    if (const auto empfangen = Empfange(kopf, sizeof kopf, frist);
        empfangen != Uebertragung::Fertig) {
        return Versagt(empfangen);
    }
    const auto antwort = static_cast<Art>(kopf[0]);
    const std::size_t laenge = protokoll::Inhaltslaenge(kopf);
    if ((antwort != erwartet && antwort != Art::Fehler) ||
        laenge > protokoll::Hoechstinhalt(text.size())) {
        return Versagt(Uebertragung::Abgerissen);
    }
    std::string inhalt(laenge, '\0');
    if (const auto empfangen = Empfange(inhalt.data(), laenge, frist);
        empfangen != Uebertragung::Fertig) {
        return Versagt(empfangen);
    }
    if (!Stimmig(antwort, inhalt)) {
        return Versagt(Uebertragung::Abgerissen);
    }
    if (antwort == Art::Fehler) {
        return Fehler{std::move(inhalt)};
    }
    return inhalt;
}

// The helpers not in use. A caller takes one to itself, so that the threads
// of a deck speak side by side; one that failed is ended, and the next
// caller starts a new one.
class Sprecherkreis {
  public:
    static Sprecherkreis& Der() {
        static Sprecherkreis kreis;
        return kreis;
    }

    Wert<std::string> Frage(Art art, std::string_view text, Art erwartet) {
        auto sprecher = Nimm();
        if (auto* fehler = std::get_if<Fehler>(&sprecher)) {
            return std::move(*fehler);
        }
        auto& eigener = std::get<std::unique_ptr<Sprecher>>(sprecher);
        auto antwort = eigener->Frage(art, text, erwartet);
        if (eigener->Brauchbar()) {
            const std::lock_guard sperre(mutex_);
            frei_.push_back(std::move(eigener));
        }
        return antwort;
    }

  private:
    Wert<std::unique_ptr<Sprecher>> Nimm() {
        std::unique_ptr<Sprecher> sprecher;
        {
            const std::lock_guard sperre(mutex_);
            if (!frei_.empty()) {
                sprecher = std::move(frei_.back());
                frei_.pop_back();
            }
        }
        if (!sprecher) {
            return Sprecher::Starte();
        }
        // Died between two texts, the helper failed as much as in one.
        if (!sprecher->Lebt()) {
            return Fehler{std::string{protokoll::Beschaedigt}};
        }
        return sprecher;
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<Sprecher>> frei_;
};

} // namespace

Wert<Klang> Sprich(std::string_view text) {
    auto antwort = Sprecherkreis::Der().Frage(Art::Sprich, text, Art::Klang);
    if (auto* fehler = std::get_if<Fehler>(&antwort)) {
        return std::move(*fehler);
    }
    const std::string& inhalt = std::get<std::string>(antwort);
    Klang klang;
    std::int32_t rate = 0;
    std::memcpy(&rate, inhalt.data(), sizeof rate);
    klang.Abtastrate = rate;
    klang.Werte.resize((inhalt.size() - sizeof rate) / sizeof(std::int16_t));
    if (!klang.Werte.empty()) {
        std::memcpy(klang.Werte.data(), inhalt.data() + sizeof rate,
                    klang.Werte.size() * sizeof(std::int16_t));
    }
    return klang;
}

Wert<std::string> Lautschrift(std::string_view text) {
    return Sprecherkreis::Der().Frage(Art::Lautschrift, text, Art::Lautschrift);
}

} // namespace tormelin
