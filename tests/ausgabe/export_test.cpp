/*
 * Checks the bitmap file that Exportiere writes and the reduction of an image to the sixteen
 * colours of Farbtabelle(). The Export fixture gives each test its own temporary folder, and
 * Exportiert writes a card there and hands back the bytes. Header, colour table, pixel packing and
 * row order are compared as raw bytes, then Qt's own reader confirms the picture. The failure
 * tests compare the message and what is left in the folder. Two of them run the export through
 * ImKindprozess, because they drop rights or lower limits that the test process itself must keep.
 */
#include "ausgabe/ausgabe.h"
#include "hilfe.h"
#include "karte/karte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tormelin::ausgabe {
namespace {

using namespace Qt::StringLiterals;

// A row of 379 pixels at 4 bits takes 189.5 bytes, so 190 whole ones, and BMP pads rows to a
// multiple of 4 bytes, which gives 192.
constexpr int Zeilenlaenge = 192;
// The pixels follow 14 bytes of file header, 40 of info header and 16 colours of 4 bytes: 14 + 40
// + 64 = 118.
constexpr int Pixelbeginn = 118;

// A file that cannot be opened reads as empty, so callers notice it only by the size or content
// they expect.
QByteArray Lies(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

class Export : public testing::Test {
  protected:
    QString Pfad(const QString& name) const { return ordner.filePath(name); }
    // Folders and hidden entries count too, so that a temporary file left behind by a failed write
    // shows up in the comparison.
    QStringList Dateien() const {
        return QDir(ordner.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // The image is passed by reference because the export may convert it in place; a test that
    // still needs the drawn original keeps its own copy. A failed export is recorded but does not
    // stop the test here.
    QByteArray Exportiert(QImage& karte) {
        const Ergebnis fehler = Exportiere(karte, Pfad(u"karte.bmp"_s));
        EXPECT_FALSE(fehler) << fehler->Meldung;
        return Lies(Pfad(u"karte.bmp"_s));
    }

    QTemporaryDir ordner;
};

// `ort` is the byte offset from the start of the file. `groesse` is 2 for a 16-bit field; any
// other value is read as 32 bits, and `wert` holds either width.
struct Kopffeld {
    const char* name;
    int ort;
    int groesse;
    quint32 wert;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Kopffeld& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Dateikopf : public Export, public testing::WithParamInterface<Kopffeld> {};

TEST_P(Dateikopf, HatDenWertFuerDieKarte) {
    QImage karte = GezeichneteKarte();
    const QByteArray daten = Exportiert(karte);
    // Must stop the test if it fails, since the reads below index into the data without a check of
    // their own. The size is 118 + 265 * 192 = 50998.
    ASSERT_EQ(daten.size(), 50998);
    const Kopffeld& feld = GetParam();
    const quint32 wert = feld.groesse == 2 ? qFromLittleEndian<quint16>(daten.data() + feld.ort)
                                           : qFromLittleEndian<quint32>(daten.data() + feld.ort);
    EXPECT_EQ(wert, feld.wert);
}

// Offsets below 14 belong to the file header, the rest to the info header. The first field, read
// as little-endian 0x4D42, stands in the file as the letters "BM"; 50880 is the pixel data alone,
// 265 rows of 192 bytes.
INSTANTIATE_TEST_SUITE_P(
    Bmp, Dateikopf,
    testing::Values(Kopffeld{"bfType", 0, 2, 0x4D42}, Kopffeld{"bfSize", 2, 4, 50998},
                    Kopffeld{"bfReserved1", 6, 2, 0}, Kopffeld{"bfReserved2", 8, 2, 0},
                    Kopffeld{"bfOffBits", 10, 4, 118}, Kopffeld{"biSize", 14, 4, 40},
                    Kopffeld{"biWidth", 18, 4, 379}, Kopffeld{"biHeight", 22, 4, 265},
                    Kopffeld{"biPlanes", 26, 2, 1}, Kopffeld{"biBitCount", 28, 2, 4},
                    Kopffeld{"biCompression", 30, 4, 0}, Kopffeld{"biSizeImage", 34, 4, 50880},
                    Kopffeld{"biXPelsPerMeter", 38, 4, 0}, Kopffeld{"biYPelsPerMeter", 42, 4, 0},
                    Kopffeld{"biClrUsed", 46, 4, 16}, Kopffeld{"biClrImportant", 50, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Export, FarbtabelleInIndexfolgeMitGrauVorSilber) {
    QImage karte = GezeichneteKarte();
    const QByteArray daten = Exportiert(karte);
    // Each entry is stored as blue, green, red and a zero byte, so "00008000" at index 1 is dark
    // red and "ff000000" at index 12 is blue. fromHex skips the spaces.
    const QByteArray erwartet = QByteArray::fromHex("00000000 00008000 00800000 00808000"
                                                    "80000000 80008000 80800000 80808000"
                                                    "c0c0c000 0000ff00 00ff0000 00ffff00"
                                                    "ff000000 ff00ff00 ffff0000 ffffff00");
    EXPECT_EQ(daten.mid(54, 64).toHex(), erwartet.toHex());
}

TEST_F(Export, LinkesPixelImHohenHalbbyteZeilenVonUntenNachOben) {
    QImage muster(379, 265, QImage::Format_Indexed8);
    muster.setColorTable(Farbtabelle());
    for (int y = 0; y < muster.height(); ++y) {
        for (int x = 0; x < muster.width(); ++x) {
            // Neighbours in a row differ by 1 and rows by 3, so swapped half bytes or a wrong row
            // order cannot go unnoticed. Written upside down, the pixel at 0, 0 would hold 3 * 264
            // % 16 = 8 instead of 0.
            muster.setPixel(x, y, uint(x + 3 * y) % 16);
        }
    }
    const QByteArray daten = Exportiert(muster);
    ASSERT_EQ(daten.size(), Pixelbeginn + 265 * Zeilenlaenge);
    for (int y = 0; y < 265; ++y) {
        // The last image row comes first in the file: y = 264 starts at byte 118, y = 0 at 118 +
        // 264 * 192 = 50806.
        const auto* zeile = reinterpret_cast<const uchar*>(daten.constData()) + Pixelbeginn +
                            (264 - y) * Zeilenlaenge;
        for (int x = 0; x < 379; ++x) {
            const uint halbbyte = x % 2 == 0 ? zeile[x / 2] >> 4 : zeile[x / 2] & 0x0F;
            ASSERT_EQ(halbbyte, uint(x + 3 * y) % 16) << "x " << x << ", y " << y;
        }
        // The last pixel, x = 378, fills the high half of byte 189. Its low half and the two
        // padding bytes carry no pixel and must be zero.
        ASSERT_EQ(zeile[189] & 0x0F, 0) << "y " << y;
        ASSERT_EQ(zeile[190], 0) << "y " << y;
        ASSERT_EQ(zeile[191], 0) << "y " << y;
    }
}

TEST_F(Export, QtsBmpLeserSiehtJedesPixelDerKarte) {
    const QImage gezeichnet = GezeichneteKarte();
    // Exportiert may convert `karte`, so `gezeichnet` stays as the reference. The comparison goes
    // through pixel(), which yields colours, so the two images may differ in format.
    QImage karte = gezeichnet;
    Exportiert(karte);
    const QImage gelesen(Pfad(u"karte.bmp"_s));
    ASSERT_EQ(gelesen.size(), gezeichnet.size());
    for (int y = 0; y < gezeichnet.height(); ++y) {
        for (int x = 0; x < gezeichnet.width(); ++x) {
            ASSERT_EQ(gelesen.pixel(x, y), gezeichnet.pixel(x, y)) << "x " << x << ", y " << y;
        }
    }
}

TEST_F(Export, ZweiterExportSchreibtDieselbenBytesOhneNeueUmwandlung) {
    QImage karte = GezeichneteKarte();
    const QByteArray erste = Exportiert(karte);
    // Taken after the first export, which may still convert the image. QImage gives changed
    // content a new key, so an equal key after the second export shows that it left the image
    // alone.
    const qint64 umgewandelt = karte.cacheKey();
    EXPECT_EQ(Exportiert(karte), erste);
    EXPECT_EQ(karte.cacheKey(), umgewandelt);
}

TEST_F(Export, NachDemDruckLiegenDieLinienAuchInSpalteNull) {
    QImage karte = GezeichneteKarte();
    karte::LegeVorlageAuf(karte, QPoint(0, 0));
    Exportiert(karte);
    const QImage gelesen(Pfad(u"karte.bmp"_s));
    // Visits the nine rows 30, 57, up to 246. Each must be blue in the very first column, with
    // black directly above it.
    for (int zeile = 30; zeile <= 246; zeile += 27) {
        EXPECT_EQ(gelesen.pixel(0, zeile), qRgb(0, 0, 255)) << "Zeile " << zeile;
        EXPECT_EQ(gelesen.pixel(0, zeile - 1), qRgb(0, 0, 0)) << "Zeile " << zeile;
    }
}

struct Unmoeglich {
    const char* name;
    QString ziel;
    QString blockiert; // a file where the path needs a folder
};

void PrintTo(const Unmoeglich& fall, std::ostream* aus) {
    *aus << fall.name;
}

class UnmoeglicheDatei : public Export, public testing::WithParamInterface<Unmoeglich> {};

TEST_P(UnmoeglicheDatei, MeldetDenPfadUndSchreibtNichts) {
    if (!GetParam().blockiert.isEmpty()) {
        // Creates an empty file under the name that the target path uses as a folder, so the
        // target cannot be created whatever rights the test runs with.
        QFile blockiert(Pfad(GetParam().blockiert));
        ASSERT_TRUE(blockiert.open(QIODevice::WriteOnly));
    }
    QImage karte = GezeichneteKarte();
    const QString ziel = Pfad(GetParam().ziel);

    const Ergebnis fehler = Exportiere(karte, ziel);

    ASSERT_TRUE(fehler);
    // The message must carry the whole path as it was passed in, including the long name.
    EXPECT_EQ(fehler->Meldung, u"Datei %1 kann nicht erstellt werden"_s.arg(ziel).toStdString());
    const QStringList uebrig =
        GetParam().blockiert.isEmpty() ? QStringList() : QStringList{GetParam().blockiert};
    EXPECT_EQ(Dateien(), uebrig);
    // The image is converted even though the export fails, so a caller must not expect it back in
    // its former format after an error.
    EXPECT_EQ(karte.format(), QImage::Format_Indexed8) << "umgewandelt, bevor die Datei scheitert";
}

// The second name has 304 characters, more than the 255 bytes that common Linux file systems allow
// for one name.
INSTANTIATE_TEST_SUITE_P(
    Export, UnmoeglicheDatei,
    testing::Values(Unmoeglich{"OrdnerIstEineDatei", u"ordner/karte.bmp"_s, u"ordner"_s},
                    Unmoeglich{"NameZuLang", QString(300, u'x') + u".bmp"_s, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs `schritt` in a child process and hands back the message it got.
template <typename Schritt> std::optional<std::string> ImKindprozess(Schritt schritt) {
    int rohr[2];
    if (pipe(rohr) != 0) {
        ADD_FAILURE() << "pipe";
        return std::nullopt;
    }
    // The child works on a copy of the memory, so its user, its limits and its converted image
    // never reach the parent. The pipe is the way back for the message.
    const pid_t kind = fork();
    if (kind == 0) {
        close(rohr[0]);
        const Ergebnis fehler = schritt();
        // A success gets a text of its own, so that it cannot be mistaken for an empty message.
        const QByteArray text =
            fehler ? QByteArray::fromStdString(fehler->Meldung) : QByteArray("(kein Fehler)");
        const bool geschrieben =
            write(rohr[1], text.constData(), size_t(text.size())) == text.size();
        // _exit leaves without running destructors or exit handlers; the child's copy of the
        // fixture must not delete the folder that the parent still examines.
        _exit(geschrieben ? 0 : 1);
    }
    // As long as the parent held a writing end itself, read would never report the end of the data
    // and the loop below would hang.
    close(rohr[1]);
    std::string text;
    char puffer[256];
    // Read to the end before waiting: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(rohr[0], puffer, sizeof puffer)) > 0;) {
        text.append(puffer, size_t(n));
    }
    close(rohr[0]);
    int status = 0;
    waitpid(kind, &status, 0);
    // Exit code 1 means that the message was not written in full, 2 that a step could not set up
    // its conditions.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return text;
}

TEST_F(Export, OrdnerOhneSchreibrecht) {
    // Root may write anywhere; the export then runs as an unprivileged user.
    ASSERT_EQ(chmod(QFile::encodeName(ordner.path()).constData(), 0555), 0);
    QImage karte = GezeichneteKarte();
    const QString ziel = Pfad(u"karte.bmp"_s);

    const auto meldung = ImKindprozess([&] {
        // The group has to go first, because after giving up root the process may no longer change
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(2);
        }
        return Exportiere(karte, ziel);
    });
    // Gives the owner write permission back; without it the temporary folder could not be emptied
    // at the end of the test.
    chmod(QFile::encodeName(ordner.path()).constData(), 0700);

    EXPECT_EQ(meldung, u"Datei %1 kann nicht erstellt werden"_s.arg(ziel).toStdString());
    EXPECT_TRUE(Dateien().isEmpty()) << Dateien().join(u' ').toStdString();
}

TEST_F(Export, AbbruchMittenImSchreibenLaesstDieAlteDateiStehen) {
    const QString ziel = Pfad(u"karte.bmp"_s);
    // A card for another verb, so that old and new bytes differ and an overwritten file would be
    // noticed.
    QImage alt = GezeichneteKarte("aller");
    const QByteArray alteBytes = Exportiert(alt);
    QImage karte = GezeichneteKarte();

    const auto meldung = ImKindprozess([&] {
        // The file needs 50998 bytes, so writing breaks off at 20000, within the pixel data.
        const rlimit grenze{20000, 20000};
        // By default this signal kills the process at the limit. Ignored, it lets the write return
        // an error that the export can report.
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &grenze) != 0) {
            _exit(2);
        }
        return Exportiere(karte, ziel);
    });

    EXPECT_EQ(meldung, "Stream-Write-Fehler");
    EXPECT_EQ(Lies(ziel), alteBytes);
    EXPECT_EQ(Dateien(), QStringList{u"karte.bmp"_s});
}

// `farbe` fills the whole test image; `index` is the place in Farbtabelle() that each of its
// pixels must get.
struct Umwandlung {
    const char* name;
    QRgb farbe;
    int index;
};

void PrintTo(const Umwandlung& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Farbumwandlung : public testing::TestWithParam<Umwandlung> {};

// A uniform area must come out with a single index. Dithering would mix several table colours to
// imitate the shade, which more than one pixel makes visible.
TEST_P(Farbumwandlung, NaechsteTabellenfarbeOhneRaster) {
    QImage bild(4, 2, QImage::Format_RGB32);
    bild.fill(GetParam().farbe);
    WandleInSechzehnFarben(bild);
    ASSERT_EQ(bild.format(), QImage::Format_Indexed8);
    ASSERT_EQ(bild.colorTable(), Farbtabelle());
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            EXPECT_EQ(bild.pixelIndex(x, y), GetParam().index) << "x " << x << ", y " << y;
        }
    }
}

// The first six colours are in the table and must be hit exactly; the others lie between entries.
// (60, 60, 60) is 60 away from black in each channel but 68 from grey, so it becomes black.
INSTANTIATE_TEST_SUITE_P(Karte, Farbumwandlung,
                         testing::Values(Umwandlung{"Schwarz", qRgb(0, 0, 0), 0},
                                         Umwandlung{"Gruen", qRgb(0, 128, 0), 2},
                                         Umwandlung{"Grau", qRgb(128, 128, 128), 7},
                                         Umwandlung{"Silber", qRgb(192, 192, 192), 8},
                                         Umwandlung{"Blau", qRgb(0, 0, 255), 12},
                                         Umwandlung{"Weiss", qRgb(255, 255, 255), 15},
                                         Umwandlung{"DunklerRandZuSchwarz", qRgb(60, 60, 60), 0},
                                         Umwandlung{"MittelgrauZuGrau", qRgb(100, 100, 100), 7},
                                         Umwandlung{"HellgrauZuSilber", qRgb(210, 200, 190), 8},
                                         Umwandlung{"HellblauZuBlau", qRgb(40, 40, 230), 12},
                                         Umwandlung{"BlassesGruenZuGruen", qRgb(30, 150, 40), 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Umwandlung, FremdeFarbtabelleWirdErsetzt) {
    // The template's own table has grey at 8 and silver at 7.
    QImage vorlage = karte::Vorlage();
    vorlage.setPixel(5, 5, 8);
    WandleInSechzehnFarben(vorlage);
    ASSERT_EQ(vorlage.colorTable(), Farbtabelle());
    // Index 8 became 7 because the conversion goes by colour: grey stays grey and takes its new
    // place.
    EXPECT_EQ(vorlage.pixelIndex(5, 5), 7);
    EXPECT_EQ(vorlage.pixel(0, 30), qRgb(0, 0, 255));
    EXPECT_EQ(vorlage.pixel(0, 31), qRgb(255, 255, 255));
}

TEST(Umwandlung, ZweimalUmwandelnAendertNichts) {
    QImage karte = GezeichneteKarte();
    WandleInSechzehnFarben(karte);
    // The copy shares its pixels with `karte` until one of them is written to, when Qt separates
    // them; a second conversion could therefore not change both unnoticed.
    const QImage einmal = karte;
    const qint64 schluessel = karte.cacheKey();
    WandleInSechzehnFarben(karte);
    EXPECT_EQ(karte.cacheKey(), schluessel);
    EXPECT_EQ(karte, einmal);
}

} // namespace
} // namespace tormelin::ausgabe
