// The list window on Qt's offscreen platform: opening a list from the menu,
// by dropping it and from a broken file, choosing rows, and saving the
// cards as bitmap files into a folder.
#include "ausgabe/lauf.h"
#include "gemeinsam/teil.h"
#include "karte/karte.h"
#include "konjugation/konjugation.h"
#include "konjugation/naheverben.h"
#include "modal.h"
#include "oberflaeche/Unit1.h"
#include "oberflaeche/anwendung.h"
#include "oberflaeche/listenfenster.h"
#include "oberflaeche/listenmodell.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <cstdlib>
#include <functional>
#include <optional>
#include <source_location>
#include <sys/stat.h>

using namespace tormelin;
using namespace Qt::Literals::StringLiterals;

namespace {

// Chooses `pfad` in the file dialog that `aktion` opens; the text of the
// message box that follows, if one does.
QString WaehleDatei(const std::function<void()>& aktion, const QString& pfad) {
    // Stays empty when no message box comes up. ausDemMenue counts on this: an empty result shows
    // that the list opened without a complaint.
    QString meldung;
    // One callback serves both windows, whichever is open at the moment: the file dialog first,
    // then the box that reports on the chosen file. Both classes derive from QDialog but not from
    // each other, so the order of the two casts makes no difference.
    BeiModal(aktion, [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            meldung = box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // "fileNameEdit" is the object name of the name field in Qt's own file dialog; a
            // native dialog of the platform would have no such child. The path is typed in full,
            // so the folder the dialog happens to show does not matter here.
            test::Teil<QLineEdit>(dialog, u"fileNameEdit"_s)->setText(pfad);
            // Accepting is left to the next turn of the event loop, so that this callback returns
            // before the dialog closes. With the dialog as context object the call is dropped if
            // the dialog is destroyed first.
            QTimer::singleShot(0, dialog, &QDialog::accept);
        }
    });
    return meldung;
}

// Draws the card a test expects, through the conjugation and the painting directly and without any
// window. The entry must have forms in the tense asked for, because the result of Konjugiere is
// dereferenced at once: "clore" with Zeitform::Imparfait, for instance, must not be passed.
QImage Karte(const QString& eingabe, bool konsonantischesH, Zeitform zeit = Zeitform::Praesens,
             bool verneint = false) {
    const auto daten = Konjugiere(eingabe.toStdString(), konsonantischesH, zeit, verneint);
    QImage bild;
    karte::Zeichne(bild, *daten);
    // QImage's comparison treats images of different formats as unequal, even if they look the
    // same. Converting both sides to RGB32, here and in Hauptkarte, leaves just the size and the
    // colours to compare.
    return bild.convertToFormat(QImage::Format_RGB32);
}

// Replaces whatever the file held, since WriteOnly truncates it. The file is closed on return, so
// the program can read it straight afterwards. A failed check marks the test as failed but leaves
// this helper only; the calling test carries on.
void Schreibe(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

// A file that cannot be opened reads as empty, the same as a file without content. A check that
// something is absent from a file therefore needs a second one that expects content, as ankiStapel
// does with the "PK" signature before it looks for "OggS".
QByteArray Lies(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Everything in the folder, hidden entries included, with "/" after folders.
QStringList Inhalt(const QString& ordner) {
    // The entries come sorted by name, and the expected lists must be written in that order:
    // "a_ber (2).bmp" stands before "a_ber.bmp" because a space sorts before a dot. Since hidden
    // entries are included, a temporary file left behind by an output makes the comparison fail.
    QStringList namen;
    for (const QFileInfo& info : QDir(ordner).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        // QFileInfo::isDir follows links, so a link to a folder would count as a folder without
        // the second condition. It is listed by its bare name instead.
        namen.append(info.fileName() + (info.isDir() && !info.isSymLink() ? u"/"_s : QString()));
    }
    return namen;
}

// 3,000 entries whose verbs hold typos, long enough that their check takes
// a noticeable while.
QByteArray Tippfehlerliste() {
    // Rows with an even index hold "prendr;nehmen", those with an odd one "recevoire", 1,500 of
    // each. The tests rely on this pattern: row 1 and the last row, 2999, are both "recevoire".
    QByteArray liste;
    for (int zeile = 0; zeile < 3000; ++zeile) {
        liste += zeile % 2 ? "recevoire\n" : "prendr;nehmen\n";
    }
    return liste;
}

// Two entries with the same file name, one refused, a comment, and the
// "ö" of Windows-1252.
const QByteArray Beispielliste = "# Verben der Woche\r\n"
                                 "entrer;eintreten\r\n"
                                 "habiter\twohnen\r\n"
                                 "xyz nichts\r\n"
                                 "a/ber\r\n"
                                 "a_ber\r\n"
                                 "\"finir\";\"beenden, aufh\xF6ren\"\r\n";

} // namespace

// Each test drives the real main window and the list window that belongs to it, then compares what
// the widgets show and what lies in the temporary folder. The tests share no state but the two
// members that init() sets anew. Modal windows would block a test, so every action that may open
// one runs inside BeiModal, whose second argument answers the window, mostly by way of the helpers
// below.
class ListenfensterTest : public QObject {
    Q_OBJECT

    TForm1* fenster = nullptr;
    // Optional so that init() can replace it: emplace destroys the previous QTemporaryDir, which
    // removes its folder with all files in it, and creates a fresh one. Tests can thus reuse names
    // such as "woche.txt" without meeting old files.
    std::optional<QTemporaryDir> ordner;

    // Takes a relative name, which may contain subfolders such as "listen/woche.txt". It builds
    // the path only; neither the file nor the subfolder has to exist, and a test creates
    // subfolders itself.
    QString Pfad(const QString& name) const { return ordner->filePath(name); }
    // Searches the children of the main window, which is where list windows hang. Null means that
    // no list window exists, as unlesbar expects after a failed opening. With several it would
    // return just one of them, so the tests work with a single list at a time.
    Listenfenster* Liste() const { return fenster->findChild<Listenfenster*>(); }
    // The card that the main window shows.
    QImage Hauptkarte() const {
        // grab() has the widget paint itself into a pixmap, so a list window lying in front of the
        // main window does not show up in the result.
        return fenster->findChild<QWidget*>(u"PaintBox1"_s)
            ->grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The default argument is evaluated where Teil is called, so `ort` names the line in the test
    // and not this wrapper. It has to be passed on explicitly, or test::Teil would receive this
    // line as the place of the search.
    template <typename T>
    T* Teil(QWidget* in, const char* name,
            std::source_location ort = std::source_location::current()) const {
        return test::Teil<T>(in, QLatin1StringView(name), ort);
    }
    Listenfenster* OeffneBeispiel() {
        Schreibe(Pfad(u"woche.txt"_s), Beispielliste);
        fenster->OeffneListe(Pfad(u"woche.txt"_s));
        return Liste();
    }

    // The box that saving through `knopf` of the list window shows, with
    // `name` typed into the save dialog.
    struct Box {
        QString text;
        QString einzeln;
        // Still 0 if no message box appeared at all. ankiVieleWiederholungen therefore asks for a
        // height above 0 before it trusts the upper limit.
        int hoehe = 0;
    };
    // Clicks the button, types the name into the save dialog and confirms the box that follows.
    // `name` may lack its extension: "verben" ends up as "verben.apkg". If several boxes appear,
    // the last one is returned. It suits boxes with an OK button only, since no other button is
    // looked for.
    Box SpeichereMit(const char* knopf, const QString& name) const {
        Box gezeigt;
        BeiModal([&] { QTest::mouseClick(Teil<QPushButton>(Liste(), knopf), Qt::LeftButton); },
                 [&](QWidget* modal) {
                     if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                         // Text and height are read while the box is open; the click in the next
                         // step closes it, and the save function that showed it goes on.
                         gezeigt = {box->text(), box->detailedText(), box->height()};
                         box->button(QMessageBox::Ok)->click();
                     } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                         test::Teil<QLineEdit>(dialog, u"fileNameEdit"_s)->setText(Pfad(name));
                         QTimer::singleShot(0, dialog, &QDialog::accept);
                     }
                 });
        return gezeigt;
    }

    // What the modal windows showed while `aktion` ran: each file dialog's
    // folder and proposed name, and each box's text. A file dialog takes
    // `datei` (cancelled without), a box the button captioned `antwort` or
    // else "OK" or "Ja". Waits for the first of them, since a shortcut clicks
    // its button a moment later.
    struct Gezeigt {
        // Each entry joins the folder and the proposed name with a bar, for example the folder
        // "listen" and "woche1.txt" as ".../listen | woche1.txt". An empty list proves that a save
        // went ahead without asking for a place.
        QStringList dialoge;
        QStringList boxen;
    };
    Gezeigt Bediene(const std::function<void()>& aktion, const QString& datei = {},
                    const QString& antwort = {}) const {
        Gezeigt gezeigt;
        BeiModal(
            [&] {
                aktion();
                // The two lists are filled by the other callback while QTRY_VERIFY keeps the event
                // loop turning. If neither a box nor a dialog turns up within the macro's time
                // limit of five seconds, the test fails instead of going on with empty lists.
                QTRY_VERIFY(!gezeigt.boxen.isEmpty() || !gezeigt.dialoge.isEmpty());
            },
            [&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    gezeigt.boxen.append(box->text());
                    // Preference runs from the button captioned `antwort` through "Ja" to "OK".
                    // With "Überschreiben" as the answer, the question about the changed file gets
                    // that button, and the later box that reports the save, which has none of that
                    // name, gets "OK". One answer thus serves a whole chain of boxes.
                    QAbstractButton* knopf = box->button(QMessageBox::Yes);
                    for (QAbstractButton* angebot : box->buttons()) {
                        // Captions may carry an ampersand that marks the shortcut letter, as in
                        // "&Abbrechen". It is removed before comparing, so tests give the caption
                        // as the user reads it.
                        knopf = angebot->text().remove(u'&') == antwort ? angebot : knopf;
                    }
                    (knopf ? knopf : box->button(QMessageBox::Ok))->click();
                } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                    // Folder and name have to be recorded before selectFile, which overwrites the
                    // name field and may change the folder. What is kept is therefore the
                    // program's own proposal.
                    gezeigt.dialoge.append(
                        dialog->directory().absolutePath() + u" | "_s +
                        test::Teil<QLineEdit>(dialog, u"fileNameEdit"_s)->text());
                    dialog->selectFile(datei);
                    // Without a file the dialog is cancelled, so a test can look at the proposal
                    // and leave the disk as it was. speichertInDieEigeneDatei uses this for
                    // "Speichern unter…".
                    QTimer::singleShot(0, dialog,
                                       datei.isEmpty() ? &QDialog::reject : &QDialog::accept);
                }
            });
        return gezeigt;
    }
    // Whether `aktion` opens a modal window, which is closed again.
    static bool OeffnetBox(const std::function<void()>& aktion) {
        // Any modal window counts, not just a message box. The window is closed at once, because
        // it would otherwise hold up the action that opened it and with it the test.
        bool box = false;
        BeiModal(aktion, [&](QWidget* modal) {
            box = true;
            modal->close();
        });
        return box;
    }
    // The list window as the active window, where Ctrl+S is its own.
    void Aktiviere(Listenfenster* liste) const {
        // Activation reaches the application as an event, so the change is awaited and not taken
        // for granted. A message box takes the activation away, which is why a test calls this
        // again before the next keyboard shortcut.
        QApplication::setActiveWindow(liste);
        QTRY_COMPARE(QApplication::activeWindow(), liste);
    }
    // The whole text of the box after a plain save. When the encoding changed, the box has a
    // further sentence, which the tests append to this one.
    static QString Gespeichert(const QString& pfad) {
        return u"Die Liste wurde als „%1“ gespeichert."_s.arg(pfad);
    }

  private slots:
    // Qt Test calls this before every test function and again before every data row. The folder
    // comes first and the exposed window last, so a test can write files and send input from its
    // first line. If a check fails here, the test function is not run at all.
    void init() {
        ordner.emplace();
        QVERIFY(ordner->isValid());
        Anwendung::Instanz().ErzeugeFormulare();
        fenster = &Anwendung::Instanz().Form1();
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
    }

    void tabelleUndZusammenfassung() {
        Listenfenster* liste = OeffneBeispiel();
        QVERIFY(liste);
        QVERIFY(QTest::qWaitForWindowExposed(liste));
        QCOMPARE(liste->windowTitle(), u"Vokabelliste – woche.txt"_s);
        const auto* modell = Teil<QTableView>(liste, "Tabelle")->model();
        QStringList kopf;
        for (int spalte = 0; spalte < modell->columnCount(); ++spalte) {
            kopf.append(modell->headerData(spalte, Qt::Horizontal).toString());
        }
        QCOMPARE(kopf, (QStringList{u"Zeile"_s, u"Eingabe"_s, u"Verb"_s, u"Übersetzung"_s,
                                    u"Karte"_s, u"Vorschlag"_s, u"Wörterbuch"_s}));
        // The sample has seven lines, and the comment in the first makes no row: 7 - 1 = 6. Index
        // n therefore stands for line n + 2 of the file, which is why the row with index 0 shows
        // "2" in the column "Zeile".
        QCOMPARE(modell->rowCount(), 6);
        const auto zeile = [modell](int nummer) {
            QStringList zellen;
            for (int spalte = 0; spalte < modell->columnCount(); ++spalte) {
                zellen.append(modell->index(nummer, spalte).data().toString());
            }
            return zellen;
        };
        // The file separates verb and translation with a semicolon, while the column "Eingabe"
        // shows them joined by a space. The last two cells are empty because the verb is known and
        // a translation is given, so there is nothing to suggest.
        QCOMPARE(zeile(0), (QStringList{u"2"_s, u"entrer eintreten"_s, u"entrer"_s, u"eintreten"_s,
                                        u"ja"_s, QString(), QString()}));
        // A refused line keeps its row and its split into verb and translation. The reason for the
        // refusal takes the place of "ja" in the column "Karte".
        QCOMPARE(zeile(2),
                 (QStringList{u"4"_s, u"xyz nichts"_s, u"xyz"_s, u"nichts"_s,
                              QString::fromUtf8(NichtUnterstuetzt.data()), QString(), QString()}));
        // Three things meet in this line: the quotation marks are dropped, the comma inside them
        // stays part of the translation, and the single byte F6 is read as "ö".
        QCOMPARE(zeile(5), (QStringList{u"7"_s, u"finir beenden, aufhören"_s, u"finir"_s,
                                        u"beenden, aufhören"_s, u"ja"_s, QString(), QString()}));
        QCOMPARE(Teil<QLabel>(liste, "Zusammenfassung")->text(),
                 u"5 Karten, 1 abgelehnt · gelesen als Windows-1252"_s);
    }

    // Each output the table of formats gives the list window has its button
    // in the form: a row without one would be an output nobody can reach.
    void knoepfeDerAusgabeformate() {
        Listenfenster* liste = OeffneBeispiel();
        QVERIFY(liste);
        // Walks through the table itself, so a format added there is tested without a change here.
        // Rows that name no button are skipped, as they are not offered in the list window.
        for (const auto& angabe : ausgabe::Ausgabeformate) {
            if (angabe.Knopf.empty()) {
                continue;
            }
            // The texts are passed with their length because a pointer alone would require a
            // terminating zero, which a view on a string does not promise.
            const auto name = QString::fromUtf8(angabe.Knopf.data(), angabe.Knopf.size());
            const auto* knopf = liste->findChild<QPushButton*>(name);
            QVERIFY2(knopf != nullptr, qPrintable(name));
            QCOMPARE(knopf->text(),
                     QString::fromUtf8(angabe.Aufschrift.data(), angabe.Aufschrift.size()));
            // isVisibleTo asks whether the button would show once the list window does. That holds
            // independently of whether the window has reached the screen yet, so nothing has to be
            // waited for.
            QVERIFY(knopf->isVisibleTo(liste));
        }
    }

    // One stray byte in a UTF-8 list spoils only its line, which says why.
    void utf8MitFalschemByte() {
        // Nine lines, of which the third ends in FF, a byte that occurs nowhere in UTF-8. The
        // accents in the other eight are proper UTF-8, and they must come out right although one
        // line is spoilt.
        Schreibe(Pfad(u"liste.txt"_s), "être\nécouter\nfinir\xFF\nélever\nréfléchir\npréférer\n"
                                       "ôter\nrêver\ncéder\n");
        fenster->OeffneListe(Pfad(u"liste.txt"_s));
        QVERIFY(Liste());
        const auto* modell = Teil<QTableView>(Liste(), "Tabelle")->model();
        QCOMPARE(modell->index(0, 1).data().toString(), u"être"_s);
        QCOMPARE(modell->index(2, 1).data().toString(), u"finir\uFFFD"_s);
        // Row index 2 is the third line of the file. Column 4 is "Karte", which gives the reason
        // of the refusal and names the line by its number in the file, not by its index.
        QCOMPARE(modell->index(2, 4).data().toString(),
                 u"Zeile 3 enthält Bytes, die kein UTF-8 sind (hier als \uFFFD gezeigt)."_s);
        QCOMPARE(Teil<QLabel>(Liste(), "Zusammenfassung")->text(),
                 u"8 Karten, 1 abgelehnt · gelesen als UTF-8"_s);
    }

    // A line of megabytes shows its beginning and "…" in every cell.
    void langeZeileGekuerzt() {
        const QByteArray wort = "Übersetzung ";
        // The word with its space has 12 characters but 13 bytes, as "Ü" takes two in UTF-8. A
        // hundred thousand of them make a translation of 1.3 million bytes.
        Schreibe(Pfad(u"lang.txt"_s), "entrer " + wort.repeated(100'000) + "\n");
        fenster->OeffneListe(Pfad(u"lang.txt"_s));
        const auto* modell = Teil<QTableView>(Liste(), "Tabelle")->model();
        // The tooltip is checked along with the cell, since it would otherwise be the place where
        // the whole text still has to be laid out. Columns 1 and 3 are the entry and the
        // translation; the verb in column 2 is short and must stay whole.
        for (const int rolle : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
            for (const int spalte : {1, 3}) {
                const QString zelle = modell->index(0, spalte).data(rolle).toString();
                // The limit leaves room for 1,000 characters and the one character "…" that marks
                // the cut.
                QVERIFY2(zelle.size() <= 1001, qPrintable(QString::number(zelle.size())));
                QVERIFY(zelle.endsWith(u'…'));
                QVERIFY(zelle.startsWith(spalte == 1 ? u"entrer Übersetzung"_s
                                                     : u"Übersetzung Übersetzung"_s));
            }
        }
        QCOMPARE(modell->index(0, 2).data().toString(), u"entrer"_s);
    }

    // The header of a spreadsheet list is named, neither a row nor refused;
    // an unknown verb is named with its model and the verbs it may stand for.
    void kopfzeileUndVorschlaege() {
        // The literal is broken after \xDC on purpose. A hexadecimal escape takes in every
        // hexadecimal digit that follows, and the "b" and "e" of "bersetzung" are such digits; in
        // one piece the compiler would read a different, overlong number.
        Schreibe(Pfad(u"klasse.csv"_s), "Verb;\xDC"
                                        "bersetzung\r\navoir;haben\r\n"
                                        "recevoire;empfangen\r\npreferer\r\naler\r\nprendr\r\n");
        fenster->OeffneListe(Pfad(u"klasse.csv"_s));
        Listenfenster* liste = Liste();
        QVERIFY(liste);
        const auto* modell = Teil<QTableView>(liste, "Tabelle")->model();
        // Six lines less the header make five rows. The header still counts in the line numbers,
        // and the summary quotes it as "Kopfzeile 1".
        QCOMPARE(modell->rowCount(), 5);
        const auto zellen = [modell](int zeile) {
            return QStringList{modell->index(zeile, Listenmodell::Karte).data().toString(),
                               modell->index(zeile, Listenmodell::Vorschlag).data().toString()};
        };
        QCOMPARE(zellen(0), (QStringList{u"ja"_s, QString()}));
        // An unknown verb with a familiar ending is not refused: it gets a card after the model of
        // another verb and is counted among the cards. With exactly one near verb the suggestion
        // is put as a question.
        QCOMPARE(zellen(1), (QStringList{u"unbekannt, wie „cuire“ konjugiert"_s,
                                         u"Meinten Sie „recevoir“?"_s}));
        QCOMPARE(zellen(2), (QStringList{u"unbekannt, wie „effarer“ konjugiert"_s,
                                         u"Meinten Sie „préférer“?"_s}));
        // With several near verbs the cell lists them after "ähnlich:" instead of asking. The
        // difference matters to "Alle Vorschläge übernehmen", which leaves such an entry alone.
        QCOMPARE(zellen(3), (QStringList{u"unbekannt, wie „cabaler“ konjugiert"_s,
                                         u"ähnlich: „aller“, „axer“, „caler“, „haler“, „hâler“, "
                                         u"„râler“, „saler“ oder „taler“"_s}));
        // "prendr" fits no model and is refused, yet it still gets a suggestion. Four rows with
        // cards and this one give the numbers in the summary below.
        QCOMPARE(zellen(4), (QStringList{QString::fromUtf8(NichtUnterstuetzt.data()),
                                         u"Meinten Sie „prendre“?"_s}));
        QCOMPARE(Teil<QLabel>(liste, "Zusammenfassung")->text(),
                 u"4 Karten, 1 abgelehnt · gelesen als Windows-1252 · Kopfzeile 1: Verb | "
                 u"Übersetzung"_s);
    }

    // An edited verb and an accepted suggestion reach the outputs.
    void bearbeitenUndVorschlagUebernehmen() {
        Schreibe(Pfad(u"klasse.csv"_s), "recevoire;empfangen\r\npreferer;vorziehen\r\n"
                                        "aler;gehen\r\nxyz;nichts\r\n");
        fenster->OeffneListe(Pfad(u"klasse.csv"_s));
        Listenfenster* liste = Liste();
        QVERIFY(liste);
        auto* modell = Teil<QTableView>(liste, "Tabelle")->model();
        // The refused entry "xyz" is turned into a usable one before the suggestions are taken, so
        // that both kinds of change are in the list when it is written. The edited row has to
        // survive the button unchanged.
        QVERIFY(modell->setData(modell->index(3, Listenmodell::Verb), u"avoir peur"_s));
        QVERIFY(modell->setData(modell->index(3, Listenmodell::Uebersetzung), u"Angst haben"_s));
        // The verb now consists of two words, and the entry keeps a semicolon between it and the
        // translation. The one-word verbs of the same list are joined to theirs by a space, as the
        // comparison further down shows.
        QCOMPARE(modell->index(3, Listenmodell::Eingabe).data().toString(),
                 u"avoir peur;Angst haben"_s);
        Teil<QPushButton>(liste, "AlleVorschlaegeUebernehmen")->click();
        QStringList eingaben;
        for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
            eingaben.append(modell->index(zeile, Listenmodell::Eingabe).data().toString());
        }
        // "aler" has several near verbs and stays as typed.
        QCOMPARE(eingaben, (QStringList{u"recevoir empfangen"_s, u"préférer vorziehen"_s,
                                        u"aler gehen"_s, u"avoir peur;Angst haben"_s}));
        // "xyz" was the one refused row. After its edit all four entries yield a card, so the
        // count of refused rows has to fall to 0 with the edit and not just when the list is read
        // anew.
        QCOMPARE(Teil<QLabel>(liste, "Zusammenfassung")->text(),
                 u"4 Karten, 0 abgelehnt · gelesen als UTF-8"_s);

        QVERIFY(QDir().mkpath(Pfad(u"karten"_s)));
        // The output is called directly with its target, which leaves out the folder dialog; the
        // report at the end is all that has to be confirmed. bitmapsInEinenOrdner takes the way
        // through the button and the dialog.
        BeiModal([&] { liste->SchreibeAusgabe(ausgabe::Ausgabeformat::Ordner, Pfad(u"karten"_s)); },
                 [&](QWidget* modal) {
                     if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                         box->button(QMessageBox::Ok)->click();
                     }
                 });
        // Files are named after the entries as they stand now. "aler gehen.bmp" is among them,
        // since a verb with several near verbs still has a card after its model.
        QCOMPARE(Inhalt(Pfad(u"karten"_s)),
                 (QStringList{u"aler gehen.bmp"_s, u"avoir peur;Angst haben.bmp"_s,
                              u"préférer vorziehen.bmp"_s, u"recevoir empfangen.bmp"_s}));
    }

    // A verb or translation edited in the table with "e" and a combining
    // accent, as pasted from some systems, is taken composed: the row reads
    // as typed on a keyboard and draws that card.
    void bearbeitenZusammengesetzt() {
        Schreibe(Pfad(u"klasse.txt"_s), "xyz;sein\n");
        fenster->OeffneListe(Pfad(u"klasse.txt"_s));
        auto* tabelle = Teil<QTableView>(Liste(), "Tabelle");
        auto* modell = tabelle->model();
        // Each accented letter is given as two code points, so "être" arrives with five
        // characters. It has to become the four-character form, or the verb would not be found and
        // the text would differ from the typed one in the comparison below.
        QVERIFY(modell->setData(modell->index(0, Listenmodell::Verb), u"e\u0302tre"_s));
        QVERIFY(modell->setData(modell->index(0, Listenmodell::Uebersetzung), u"se\u0301jour"_s));
        QCOMPARE(modell->index(0, Listenmodell::Eingabe).data().toString(), u"être séjour"_s);
        tabelle->selectRow(0);
        QCOMPARE(test::Teil<QLineEdit>(fenster, u"Vokabel"_s)->text(), u"être séjour"_s);
        QCOMPARE(Hauptkarte(), Karte(u"être séjour"_s, false));
    }

    // With the installed dictionary: its first choice shows beside an entry
    // without a translation, and becomes the translation only when taken.
    void uebersetzungenAusDemWoerterbuch() {
        // The five lines cover the cases in turn: no translation, one given, a reflexive verb, an
        // empty translation after the semicolon, and a refused entry. The first, third and fourth
        // get a proposal; the second needs none and the last has none.
        Schreibe(Pfad(u"neu.txt"_s), "entrer\nlaver;spülen\nse laver\navoir peur;\nxyz\n");
        fenster->OeffneListe(Pfad(u"neu.txt"_s));
        Listenfenster* liste = Liste();
        QVERIFY(liste);
        auto* tabelle = Teil<QTableView>(liste, "Tabelle");
        auto* modell = tabelle->model();
        const auto spalte = [modell](int nummer) {
            QStringList zellen;
            for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
                zellen.append(modell->index(zeile, nummer).data().toString());
            }
            return zellen;
        };
        QCOMPARE(spalte(Listenmodell::Woerterbuch),
                 (QStringList{u"eintreten"_s, QString(), u"waschen"_s, u"fürchten"_s, QString()}));
        QCOMPARE(spalte(Listenmodell::Eingabe),
                 (QStringList{u"entrer"_s, u"laver spülen"_s, u"se laver"_s, u"avoir peur;"_s,
                              u"xyz"_s}));

        // The pick-list of a row with a translation offers the senses; a
        // pick replaces the translation.
        const QModelIndex laver = modell->index(1, Listenmodell::Woerterbuch);
        // The row of "xyz" has nothing to choose from and must not open a pick-list. This comes
        // before the edit of "laver", because findChild would otherwise find the pick-list of that
        // row and the check could not tell the two apart.
        tabelle->edit(modell->index(4, Listenmodell::Woerterbuch));
        QVERIFY(!tabelle->findChild<QComboBox*>());
        tabelle->setCurrentIndex(laver);
        tabelle->edit(laver);
        auto* auswahl = tabelle->findChild<QComboBox*>();
        QVERIFY(auswahl);
        QCOMPARE(auswahl->itemText(0), u"waschen"_s);
        QCOMPARE(auswahl->itemText(1), u"waschen, spülen"_s);
        // The list opens on its first item, "waschen", and one key press moves to "waschen,
        // spülen". The model changes with the choice itself; no Enter is needed.
        QTest::keyClick(auswahl, Qt::Key_Down);
        QCOMPARE(modell->index(1, Listenmodell::Eingabe).data().toString(),
                 u"laver waschen, spülen"_s);

        // Fills just the gaps. "laver" keeps the translation picked a moment ago, the three
        // entries without one receive the first choice of the dictionary, and "xyz" stays as it
        // is.
        Teil<QPushButton>(liste, "UebersetzungenErgaenzen")->click();
        QCOMPARE(spalte(Listenmodell::Eingabe),
                 (QStringList{u"entrer eintreten"_s, u"laver waschen, spülen"_s,
                              u"se laver waschen"_s, u"avoir peur;fürchten"_s, u"xyz"_s}));
        // QStringList(5) is a list of five empty strings. The proposals vanish once they are
        // taken: four rows now have a translation, and the fifth had no proposal to begin with.
        QCOMPARE(spalte(Listenmodell::Woerterbuch), QStringList(5));
    }

    void ausDemMenue() {
        Schreibe(Pfad(u"liste.txt"_s), "entrer\n");
        auto* eintrag = test::Teil<QAction>(fenster, u"ListeOeffnen1"_s);
        QCOMPARE(eintrag->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        // WaehleDatei returns the text of a message box, so the comparison with an empty string
        // says that none appeared after the file was chosen.
        QCOMPARE(WaehleDatei([eintrag] { eintrag->trigger(); }, Pfad(u"liste.txt"_s)), QString());
        QVERIFY(Liste());
        QCOMPARE(Liste()->windowTitle(), u"Vokabelliste – liste.txt"_s);
    }

    void fallenGelassen() {
        Schreibe(Pfad(u"liste.txt"_s), "entrer\n");
        // The events keep a pointer to this object and do not own it. It therefore has to be
        // declared before both of them and live until the second has been handled.
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(Pfad(u"liste.txt"_s))});
        const QPoint ort(20, 20);
        QDragEnterEvent hinein(ort, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the event at once, so its result can be read in the next line. In a
        // real drag a widget receives the drop only after it has accepted the entering, hence the
        // check between the two events.
        QApplication::sendEvent(fenster, &hinein);
        QVERIFY(hinein.isAccepted());
        QDropEvent fallen(QPointF(ort), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fenster, &fallen);
        QVERIFY(Liste());
    }

    void unlesbar_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("fehlt") << "fehlt.txt"
                               << "fehlt.txt";
        QTest::newRow("Ordner") << ""
                                << "Ordner";
        QTest::newRow("Pipe") << "pipe.txt"
                              << "keine gewöhnliche Datei";
    }

    void unlesbar() {
        QFETCH(QString, name);
        QFETCH(QString, meldung);
        if (name == u"pipe.txt"_s) {
            // A named pipe exists and is readable by its owner, but opening it for reading waits
            // until somebody writes to it. The program has to notice the kind of file beforehand;
            // otherwise this test would hang instead of failing.
            QCOMPARE(mkfifo(QFile::encodeName(Pfad(name)).constData(), 0600), 0);
        }
        QString gezeigt;
        BeiModal([&] { fenster->OeffneListe(Pfad(name)); },
                 [&](QWidget* modal) {
                     if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                         gezeigt = box->text();
                         box->button(QMessageBox::Ok)->click();
                     }
                 });
        QVERIFY2(gezeigt.contains(meldung), qPrintable(gezeigt));
        // The refusal must not leave an empty list window behind the message.
        QVERIFY(!Liste());
    }

    void zeileZeichnetKarte_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<bool>("konsonantischesH");
        QTest::addColumn<QString>("eingabe");
        QTest::newRow("erste Zeile") << 0 << false << "entrer eintreten";
        QTest::newRow("Häkchen verkürzt nicht") << 1 << true << "habiter wohnen";
        QTest::newRow("ohne Häkchen verkürzt") << 1 << false << "habiter wohnen";
    }

    void zeileZeichnetKarte() {
        QFETCH(int, zeile);
        QFETCH(bool, konsonantischesH);
        QFETCH(QString, eingabe);
        // Set before the list is opened and the row chosen, so the first card drawn from the row
        // already follows the tick. Both settings are tried with "habiter", where they lead to
        // different cards.
        test::Teil<QCheckBox>(fenster, u"CheckBox1"_s)->setChecked(konsonantischesH);
        auto* tabelle = Teil<QTableView>(OeffneBeispiel(), "Tabelle");
        // Choosing the row puts the entry into the main window and draws its card before the call
        // returns, so the two comparisons need no waiting. Edits are different; see
        // karteFolgtDerZeile.
        tabelle->selectRow(zeile);
        QCOMPARE(test::Teil<QLineEdit>(fenster, u"Vokabel"_s)->text(), eingabe);
        QCOMPARE(Hauptkarte(), Karte(eingabe, konsonantischesH));
    }

    // The main window's card follows an edit of the row it was drawn from,
    // as if the row were chosen anew; not an edit of another row, nor one
    // after the user typed another verb.
    void karteFolgtDerZeile_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("gezeigt");
        // Test data must have exactly the type of its column. The enumerators are converted
        // because the column was declared as int, and _s makes a QString for the same reason.
        QTest::newRow("Übersetzung") << 0 << int(Listenmodell::Uebersetzung) << u"hineingehen"_s
                                     << QString() << u"entrer hineingehen"_s;
        QTest::newRow("Verb") << 0 << int(Listenmodell::Verb) << u"finir"_s << QString()
                              << u"finir eintreten"_s;
        QTest::newRow("andere Zeile") << 1 << int(Listenmodell::Uebersetzung) << u"leben"_s
                                      << QString() << u"entrer eintreten"_s;
        // Changing the verb to "xyz" leaves the row without a card. The main window then keeps the
        // last card that could be drawn, not an empty one.
        QTest::newRow("ohne Karte")
            << 0 << int(Listenmodell::Verb) << u"xyz"_s << QString() << u"entrer eintreten"_s;
        // The edit concerns the row chosen first, but the user has typed "venir kommen" since. The
        // typed verb must win, or editing the list would wipe out what was entered by hand.
        QTest::newRow("danach getippt") << 0 << int(Listenmodell::Uebersetzung) << u"hineingehen"_s
                                        << u"venir kommen"_s << u"venir kommen"_s;
    }

    void karteFolgtDerZeile() {
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        QFETCH(QString, wert);
        QFETCH(QString, getippt);
        QFETCH(QString, gezeigt);
        auto* tabelle = Teil<QTableView>(OeffneBeispiel(), "Tabelle");
        tabelle->selectRow(0);
        auto* vokabel = test::Teil<QLineEdit>(fenster, u"Vokabel"_s);
        QCOMPARE(vokabel->text(), u"entrer eintreten"_s);
        // Typing alone is not enough: Return makes the main window draw the typed verb, and from
        // then on its card no longer belongs to the row. The other data rows leave this step out.
        if (!getippt.isEmpty()) {
            vokabel->setText(getippt);
            QTest::keyClick(vokabel, Qt::Key_Return);
        }
        auto* modell = tabelle->model();
        QVERIFY(modell->setData(modell->index(zeile, spalte), wert));
        // Drawn once the edit is done.
        QTRY_COMPARE(vokabel->text(), gezeigt);
        QCOMPARE(Hauptkarte(), Karte(gezeigt, false));
    }

    // A cell shows the beginning of a long text, but its editor gets the
    // whole text: Enter keeps the entry as it was.
    void langerEintragGanzBearbeitet_data() {
        QTest::addColumn<int>("spalte");
        QTest::newRow("Verb") << int(Listenmodell::Verb);
        QTest::newRow("Übersetzung") << int(Listenmodell::Uebersetzung);
    }

    void langerEintragGanzBearbeitet() {
        QFETCH(int, spalte);
        // 12 + 100 × 5 + 4 = 516 characters, more than a cell shows. The text ends in "Ende" and
        // not in "…", so a cut is easy to recognise.
        const QByteArray lang = "Übersetzung " + QByteArray("lang ").repeated(100) + "Ende";
        // The long text is the translation in the first line and the verb in the second. The row
        // is chosen below to match: index 1 for the verb and index 0 for the translation.
        Schreibe(Pfad(u"lang.txt"_s), "entrer;" + lang + "\n" + lang + ";eintreten\n");
        fenster->OeffneListe(Pfad(u"lang.txt"_s));
        auto* tabelle = Teil<QTableView>(Liste(), "Tabelle");
        const int zeile = spalte == Listenmodell::Verb ? 1 : 0;
        const QModelIndex zelle = tabelle->model()->index(zeile, spalte);
        // Makes sure that the cell really is cut short. Without this the comparison of the editor
        // with the whole text would say nothing about the difference between showing and editing.
        QVERIFY(zelle.data().toString().endsWith(u'…'));
        tabelle->setCurrentIndex(zelle);
        tabelle->edit(zelle);
        auto* editor = tabelle->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString::fromUtf8(lang));
        // Enter hands the unchanged text back to the model. An editor filled from the shortened
        // cell would replace 516 characters with the visible beginning; and even the whole text,
        // set again, must not mark the list as changed.
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!Liste()->Geaendert());
        const auto* modell = qobject_cast<Listenmodell*>(tabelle->model());
        const Listeneintrag& eintrag = modell->Eintrag(zeile);
        QCOMPARE(spalte == Listenmodell::Verb ? eintrag.Verbteil : eintrag.Uebersetzung,
                 lang.toStdString());
    }

    // A new list window lies wholly on the screen, however narrow: its buttons
    // wrap into more rows, and every one of them stays whole in the window.
    void ganzAufDemSchirm() {
        Listenfenster* liste = OeffneBeispiel();
        QVERIFY(QTest::qWaitForWindowExposed(liste));
        // The available area leaves out panels of the desktop, and frameGeometry includes the
        // title bar and the border. Together they test that the whole window can be reached and
        // not just its content.
        const QRect platz = liste->screen()->availableGeometry();
        QVERIFY2(platz.contains(liste->frameGeometry()),
                 qPrintable(u"%1 × %2 bei %3, %4"_s.arg(liste->frameGeometry().width())
                                .arg(liste->frameGeometry().height())
                                .arg(liste->frameGeometry().x())
                                .arg(liste->frameGeometry().y())));
        for (const char* name :
             {"VorschlagUebernehmen", "AlleVorschlaegeUebernehmen", "UebersetzungenErgaenzen",
              "ListeSpeichern", "SpeichernUnter", "PdfSpeichern", "Drucken", "BitmapsSpeichern",
              "AnkiSpeichern", "MitAussprache", "Verneint", "PapierText", "Papier"}) {
            const auto* teil = Teil<QWidget>(liste, name);
            // The controls may sit inside nested containers, so their own position says nothing
            // about the window. mapTo converts the upper left corner into coordinates of the list
            // window before the rectangle is compared with it.
            QVERIFY2(teil->isVisible() &&
                         liste->rect().contains(QRect(teil->mapTo(liste, QPoint()), teil->size())),
                     name);
        }
    }

    // The verbs of a long list are checked in the background: the window
    // shows before that is done, the rows in view already with their
    // suggestions. A list read anew meanwhile and an edit keep their own
    // suggestions.
    void vorschlaegeImHintergrund() {
        Schreibe(Pfad(u"lang.txt"_s), Tippfehlerliste());
        fenster->OeffneListe(Pfad(u"lang.txt"_s));
        auto* modell = qobject_cast<Listenmodell*>(Teil<QTableView>(Liste(), "Tabelle")->model());
        // Counts on 3,000 entries taking longer to check than the window takes to open. If the
        // list were made shorter, the background could be done by now and the test would fail
        // here.
        QVERIFY(!modell->AllesGeprueft());
        QCOMPARE(modell->index(1, Listenmodell::Vorschlag).data().toString(),
                 u"Meinten Sie „recevoir“?"_s);
        // The last row is far outside the view and still tells whether it has a card and after
        // which model. That column does not wait for the background; the search for near verbs is
        // what takes the time.
        QCOMPARE(modell->index(2999, Listenmodell::Karte).data().toString(),
                 u"unbekannt, wie „cuire“ konjugiert"_s);

        // The new list differs from the old one in every row: "entrer" replaces "prendr" and
        // "mqnger" replaces "recevoire". A result of the old list that ended up in the new one
        // would thus be noticed in any row.
        QByteArray andere;
        for (int zeile = 0; zeile < 3000; ++zeile) {
            andere += zeile % 2 ? "mqnger\n" : "entrer\n";
        }
        // The background hands over what it checked of the old list, but
        // the window takes no event before the list is read anew.
        QThread::msleep(200);
        Schreibe(Pfad(u"lang.txt"_s), andere);
        // Called directly, not through the main window, so that no event is handled between the
        // waiting and the reading. The list has no edits, so the changed file is read anew and the
        // check starts from the beginning.
        Liste()->WiederGeoeffnet();
        QVERIFY(!modell->AllesGeprueft());
        // Row 2998 lies near the end and held "entrer". When the background reaches that row or
        // delivers what it found there, the result for the old verb must not replace the one for
        // "aler".
        QVERIFY(modell->setData(modell->index(2998, Listenmodell::Verb), u"aler"_s));
        // Given a minute instead of the usual five seconds, since this waits for the check of a
        // whole list.
        QTRY_VERIFY_WITH_TIMEOUT(modell->AllesGeprueft(), 60000);
        // Compares each row with a fresh check of the entry it holds now. This covers rows checked
        // in the background, rows checked because they were in view, and the edited one alike.
        for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
            QVERIFY2(modell->Hinweis(zeile) == PruefeVerb(modell->Eintrag(zeile).Eingabe),
                     qPrintable(QString::number(zeile)));
        }
    }

    // "Alle Vorschläge übernehmen" before the background is done checks
    // the rest on the spot and takes every suggestion.
    void alleVorschlaegeVorDemHintergrund() {
        Schreibe(Pfad(u"lang.txt"_s), Tippfehlerliste());
        fenster->OeffneListe(Pfad(u"lang.txt"_s));
        auto* modell = qobject_cast<Listenmodell*>(Teil<QTableView>(Liste(), "Tabelle")->model());
        QVERIFY(!modell->AllesGeprueft());
        Teil<QPushButton>(Liste(), "AlleVorschlaegeUebernehmen")->click();
        // Checked right after the click, with no event loop in between: the button itself has to
        // finish the remaining rows before it takes the suggestions.
        QVERIFY(modell->AllesGeprueft());
        for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
            // The even rows keep their translation, now joined by a space as in "prendre nehmen";
            // the odd rows have none and consist of the verb alone.
            QCOMPARE(modell->Eintrag(zeile).Eingabe, zeile % 2 ? "recevoir" : "prendre nehmen");
        }
    }

    // The arrow keys walk over a refused row: its reason shows below the
    // table, no box opens, and the main window keeps its card.
    void abgelehnteZeileOhneBox() {
        auto* tabelle = Teil<QTableView>(OeffneBeispiel(), "Tabelle");
        tabelle->setFocus();
        tabelle->selectRow(1);
        auto* vokabel = test::Teil<QLineEdit>(fenster, u"Vokabel"_s);
        QCOMPARE(vokabel->text(), u"habiter wohnen"_s);
        // Down leads from row 1 to row 2, the refused "xyz". A box would take the focus here, and
        // the next key press would no longer reach the table.
        QVERIFY(!OeffnetBox([&] { QTest::keyClick(tabelle, Qt::Key_Down); }));
        QCOMPARE(tabelle->currentIndex().row(), 2);
        QCOMPARE(vokabel->text(), u"habiter wohnen"_s);
        QCOMPARE(Teil<QLabel>(Liste(), "Grund")->text(),
                 u"Zeile 4: "_s + QString::fromUtf8(NichtUnterstuetzt.data()));
        QTest::keyClick(tabelle, Qt::Key_Down);
        QCOMPARE(tabelle->currentIndex().row(), 3);
        QCOMPARE(vokabel->text(), u"a/ber"_s);
        // The reason belongs to the current row and disappears as soon as a row with a card is
        // reached. "a/ber" is such a row, though it is conjugated by similarity.
        QCOMPARE(Teil<QLabel>(Liste(), "Grund")->text(), QString());
    }

    void bitmapsInEinenOrdner() {
        Listenfenster* liste = OeffneBeispiel();
        const QString karten = Pfad(u"karten"_s);
        QVERIFY(QDir().mkpath(karten));
        // Prepares two obstacles. An ordinary file of the same name is there to be replaced; the
        // link below bears the name of another card and points to the list itself, so writing
        // through it would destroy the user's list.
        Schreibe(karten + u"/entrer eintreten.bmp"_s, "alt");
        QVERIFY(QFile::link(Pfad(u"woche.txt"_s), karten + u"/habiter wohnen.bmp"_s));
        QString bericht;
        BeiModal(
            [&] {
                QTest::mouseClick(Teil<QPushButton>(liste, "BitmapsSpeichern"), Qt::LeftButton);
            },
            [&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    bericht = box->text();
                    box->button(QMessageBox::Ok)->click();
                } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                    dialog->setDirectory(karten);
                    QTimer::singleShot(0, dialog, &QDialog::accept);
                }
            });
        // Six entries less the refused one make five cards. One of them is kept back by the link,
        // which leaves four. The two verbs conjugated by similarity are counted within these four,
        // not in addition to them.
        QCOMPARE(bericht, QStringLiteral("4 Karten im Ordner „%1“ gespeichert.\n"
                                         "1 Eintrag ohne Karte fehlt darin.\n"
                                         "2 Karten nach Ähnlichkeit konjugiert: a/ber, a_ber.\n"
                                         "1 Datei nicht geschrieben, weil sich eine Datei dieses "
                                         "Namens nicht ersetzen ließ.")
                              .arg(karten));
        // A slash cannot stand in a file name, so "a/ber" and "a_ber" both lead to "a_ber.bmp".
        // One of them gets the addition " (2)"; neither may overwrite the other.
        QCOMPARE(Inhalt(karten),
                 (QStringList{u"a_ber (2).bmp"_s, u"a_ber.bmp"_s, u"entrer eintreten.bmp"_s,
                              u"finir beenden, aufhören.bmp"_s, u"habiter wohnen.bmp"_s}));
        QVERIFY(QFileInfo(karten + u"/habiter wohnen.bmp"_s).isSymLink());
        // The link is still a link and the list behind it has kept its bytes. Checking the link
        // alone would not show whether something was written through it.
        QCOMPARE(Lies(Pfad(u"woche.txt"_s)), Beispielliste);
        QCOMPARE(QImage(karten + u"/entrer eintreten.bmp"_s).convertToFormat(QImage::Format_RGB32),
                 Karte(u"entrer eintreten"_s, false));
        // The comparison above converts the image first and so cannot tell in which format it was
        // stored. The exact size of the file also pins the format.
        QCOMPARE(QFileInfo(karten + u"/entrer eintreten.bmp"_s).size(), 50998);
    }

    // The list window's own box "verneint" negates the cards of its outputs,
    // whatever the main window's box says, and their names say so.
    void bitmapsVerneint() {
        Schreibe(Pfad(u"kurz.txt"_s), "aimer lieben\nfinir\n");
        fenster->OeffneListe(Pfad(u"kurz.txt"_s));
        auto* verneint = Teil<QCheckBox>(Liste(), "Verneint");
        QVERIFY(!verneint->isChecked());
        // Only the box of the list window is ticked; the one in the main window stays untouched.
        // The cards below must be negated all the same, and "(verneint)" keeps their files apart
        // from those of the plain cards.
        verneint->setChecked(true);
        const QString karten = Pfad(u"karten"_s);
        QVERIFY(QDir().mkpath(karten));
        BeiModal([&] { Liste()->SchreibeAusgabe(ausgabe::Ausgabeformat::Ordner, karten); },
                 [&](QWidget* modal) {
                     if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                         box->button(QMessageBox::Ok)->click();
                     }
                 });
        QCOMPARE(Inhalt(karten),
                 (QStringList{u"aimer lieben (verneint).bmp"_s, u"finir (verneint).bmp"_s}));
        QCOMPARE(QImage(karten + u"/aimer lieben (verneint).bmp"_s)
                     .convertToFormat(QImage::Format_RGB32),
                 Karte(u"aimer lieben"_s, false, Zeitform::Praesens, true));
    }

    // A card whose file name is too long is skipped and named; the others
    // are written.
    void bitmapsUeberZuLangenNamenHinweg() {
        // 301 letters, more than the 255 bytes that common file systems allow for a name. The verb
        // ends in "er" and has a card, so it is the writing that fails and not the conjugation.
        const QByteArray lang = QByteArray(300, 'e') + "r";
        Schreibe(Pfad(u"lang.txt"_s), "entrer\n" + lang + "\nfinir\n");
        fenster->OeffneListe(Pfad(u"lang.txt"_s));
        const QString karten = Pfad(u"karten"_s);
        QVERIFY(QDir().mkpath(karten));
        QString bericht;
        QString einzeln;
        BeiModal([&] { Liste()->SchreibeAusgabe(ausgabe::Ausgabeformat::Ordner, karten); },
                 [&](QWidget* modal) {
                     if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                         bericht = box->text();
                         einzeln = box->detailedText();
                         box->button(QMessageBox::Ok)->click();
                     }
                 });
        // The skipped card appears twice in the report: as conjugated by similarity and as not
        // written. The short text cuts the verb after 30 letters so that the box stays narrow,
        // while the details allow 200.
        QCOMPARE(bericht, QStringLiteral("2 Karten im Ordner „%1“ gespeichert.\n"
                                         "1 Karte nach Ähnlichkeit konjugiert: %2….\n"
                                         "1 Karte nicht geschrieben, weil die Datei sich nicht "
                                         "schreiben ließ.")
                              .arg(karten, QString(30, u'e')));
        // The entry as its cell shows it, cut short.
        QVERIFY2(einzeln.contains(u"Zeile 2: "_s + QString::fromLatin1(lang.left(200)) + u"… ("_s),
                 qPrintable(einzeln));
        // The failure in the middle of the list must not end the run: "finir" comes after the long
        // name and is written nevertheless.
        QCOMPARE(Inhalt(karten), (QStringList{u"entrer.bmp"_s, u"finir.bmp"_s}));
    }

    // The cards of the list take its own tense, the main window's when the
    // list opened, whatever the main window ticks later, and name it as the
    // export does.
    void bitmapsInDerGewaehltenZeitform() {
        // The order matters: Imparfait is chosen before the list opens and Passé composé after it.
        // The cards must follow the first choice, as the list takes over the tense once, on
        // opening.
        Teil<QAction>(fenster, "imparfait")->trigger();
        Listenfenster* liste = OeffneBeispiel();
        Teil<QAction>(fenster, "passe-compose")->trigger();
        const QString karten = Pfad(u"karten"_s);
        QVERIFY(QDir().mkpath(karten));
        QString bericht;
        BeiModal([&] { liste->SchreibeAusgabe(ausgabe::Ausgabeformat::Ordner, karten); },
                 [&](QWidget* modal) {
                     if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                         bericht = box->text();
                         box->button(QMessageBox::Ok)->click();
                     }
                 });
        // Five cards here against four in bitmapsInEinenOrdner, because no link stands in the way
        // of "habiter".
        QCOMPARE(bericht, QStringLiteral("5 Karten im Ordner „%1“ gespeichert.\n"
                                         "1 Eintrag ohne Karte fehlt darin.\n"
                                         "2 Karten nach Ähnlichkeit konjugiert: a/ber, a_ber.")
                              .arg(karten));
        QCOMPARE(QImage(karten + u"/entrer eintreten (Imparfait).bmp"_s)
                     .convertToFormat(QImage::Format_RGB32),
                 Karte(u"entrer eintreten"_s, false, Zeitform::Imparfait));
        // The name without a tense is kept for the Präsens. A file called just "entrer
        // eintreten.bmp" would mean that the card was made in the wrong tense or named without it.
        QVERIFY(!QFile::exists(karten + u"/entrer eintreten.bmp"_s));
    }

    // A verb twice makes one note, and the user hears which lines stayed out.
    void ankiStapel() {
        // "entrer" stands in the first and the third line, the second time with a translation. A
        // verb is recognised as a repeat by itself, whatever translation follows it.
        Schreibe(Pfad(u"verben.txt"_s), "entrer\nfinir beenden\nentrer eintreten\nxyz\n");
        fenster->OeffneListe(Pfad(u"verben.txt"_s));
        const Box box = SpeichereMit("AnkiSpeichern", u"verben"_s);
        QCOMPARE(box.text, u"Der Anki-Stapel wurde als „%1“ gespeichert.\n"
                           u"1 Eintrag ohne Karte fehlt darin.\n"
                           u"1 Verb stand schon im Stapel und nur einmal gespeichert."_s.arg(
                               Pfad(u"verben.apkg"_s)));
        QCOMPARE(box.einzeln, u"Ohne Karte:\nZeile 4: xyz ("_s +
                                  QString::fromUtf8(NichtUnterstuetzt.data()) +
                                  u")\nSchon im Stapel:\nZeile 3: entrer eintreten"_s);
        // The package is a ZIP archive, whose first entry begins with these four bytes. The check
        // also shows that the file was read at all, which gives the next line its meaning.
        QVERIFY(Lies(Pfad(u"verben.apkg"_s)).startsWith("PK\x03\x04"));
        QVERIFY(!Lies(Pfad(u"verben.apkg"_s)).contains("OggS"));
    }

    // The box "mit Aussprache" gives every note its sounds, stored as they
    // are: Ogg files in the package.
    void ankiStapelMitAussprache() {
        Schreibe(Pfad(u"verben.txt"_s), "entrer\nnaître\n");
        fenster->OeffneListe(Pfad(u"verben.txt"_s));
        Teil<QCheckBox>(Liste(), "MitAussprache")->setChecked(true);
        const Box box = SpeichereMit("AnkiSpeichern", u"verben"_s);
        QCOMPARE(box.text,
                 u"Der Anki-Stapel wurde als „%1“ gespeichert."_s.arg(Pfad(u"verben.apkg"_s)));
        const QByteArray paket = Lies(Pfad(u"verben.apkg"_s));
        // The sounds can be found in the raw bytes because they lie in the archive uncompressed.
        // "OggS" begins each Ogg page, and the byte 01 followed by "vorbis" begins the first
        // header of a Vorbis stream.
        QVERIFY(paket.contains("OggS"));
        QVERIFY(paket.contains("\x01vorbis"));
    }

    // A finished save says where it went, and the next save dialog opens in
    // that folder.
    void speichernNenntDenOrt() {
        Listenfenster* liste = OeffneBeispiel();
        const QString boegen = Pfad(u"boegen"_s);
        QVERIFY(QDir().mkpath(boegen));
        // Returns the click as a function that can be run later inside BeiModal. Window and button
        // name are captured by value, since the inner function outlives the call that made it.
        const auto klick = [&](const char* knopf) {
            return [this, liste, knopf] {
                QTest::mouseClick(Teil<QPushButton>(liste, knopf), Qt::LeftButton);
            };
        };
        // The path is typed without an extension and reported with ".pdf". Choosing the folder
        // "boegen" here also prepares the second half of the test, which looks at where the next
        // dialog opens.
        QCOMPARE(WaehleDatei(klick("PdfSpeichern"), boegen + u"/woche"_s),
                 u"Die Bögen wurden als „%1/woche.pdf“ gespeichert.\n"
                 u"1 Eintrag ohne Karte fehlt darin.\n"
                 u"2 Karten nach Ähnlichkeit konjugiert: a/ber, a_ber."_s.arg(boegen));
        QVERIFY(Lies(boegen + u"/woche.pdf"_s).startsWith("%PDF"));

        QString geoeffnet;
        QString meldung;
        // WaehleDatei does not help here, as the folder of the dialog has to be read before
        // anything is typed into it.
        BeiModal(klick("AnkiSpeichern"), [&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                meldung = box->text();
                box->button(QMessageBox::Ok)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                geoeffnet = dialog->directory().absolutePath();
                // Just the bare name this time, so the file goes to the folder the dialog opened
                // in. The reported path then confirms that this folder is really used and not
                // merely displayed.
                test::Teil<QLineEdit>(dialog, u"fileNameEdit"_s)->setText(u"woche"_s);
                QTimer::singleShot(0, dialog, &QDialog::accept);
            }
        });
        QCOMPARE(geoeffnet, boegen);
        QCOMPARE(meldung, u"Der Anki-Stapel wurde als „%1/woche.apkg“ gespeichert.\n"
                          u"1 Eintrag ohne Karte fehlt darin.\n"
                          u"2 Karten nach Ähnlichkeit konjugiert: a/ber, a_ber."_s.arg(boegen));
    }

    // Hundreds of repeats keep the box on the screen; they are in its
    // details, which scroll.
    void ankiVieleWiederholungen() {
        Schreibe(Pfad(u"verben.txt"_s), QByteArray("entrer\n").repeated(300));
        fenster->OeffneListe(Pfad(u"verben.txt"_s));
        const Box box = SpeichereMit("AnkiSpeichern", u"verben"_s);
        // The height is measured in pixels. The lower limit excludes the case that no box was
        // seen; the upper one fails if the 299 lines get into the text of the box itself.
        QVERIFY2(box.hoehe > 0 && box.hoehe < 400, qPrintable(QString::number(box.hoehe)));
        // The first of the 300 entries makes the note and the other 299 are repeats. Each of them
        // contributes one line with the verb to the details.
        QCOMPARE(box.einzeln.count(u"entrer"_s), 299);
    }

    // Counts and marks follow the tense ticked in the list's menu, and the
    // sheets name the entries they leave out.
    void zeitformZaehltUndMarkiert() {
        Schreibe(Pfad(u"verben.txt"_s), "entrer\nclore\n");
        fenster->OeffneListe(Pfad(u"verben.txt"_s));
        auto* zusammenfassung = Teil<QLabel>(Liste(), "Zusammenfassung");
        QCOMPARE(zusammenfassung->text(), u"2 Karten, 0 abgelehnt · gelesen als UTF-8"_s);
        // Imparfait is ticked before Präsens is unticked. The other way round would not work,
        // because the last ticked tense cannot be taken away; see eigeneZeitformen.
        Teil<QAction>(Liste(), "Zeitform_imparfait")->trigger();
        Teil<QAction>(Liste(), "Zeitform_praesens")->trigger();
        // "clore" has a card in the Präsens and none in the Imparfait, so the same two lines now
        // count as one card and one refusal. The summary names the tense as soon as it is not just
        // the Präsens.
        QCOMPARE(zusammenfassung->text(),
                 u"1 Karte im Imparfait, 1 abgelehnt · gelesen als UTF-8"_s);
        const auto* modell = Teil<QTableView>(Liste(), "Tabelle")->model();
        QCOMPARE(modell->index(1, 4).data().toString(),
                 u"Dieses Verb hat im Imparfait keine Formen."_s);
        const Box box = SpeichereMit("PdfSpeichern", u"bogen"_s);
        QCOMPARE(box.text, u"Die Bögen wurden als „%1“ gespeichert.\n"
                           u"1 Eintrag ohne Karte fehlt darin."_s.arg(Pfad(u"bogen.pdf"_s)));
        // The details give the same reason as the table, so the user can see why a line is not on
        // the sheets even though the verb is known.
        QCOMPARE(box.einzeln,
                 u"Ohne Karte:\nZeile 2: clore (Dieses Verb hat im Imparfait keine Formen.)"_s);
        QVERIFY(Lies(Pfad(u"bogen.pdf"_s)).startsWith("%PDF"));
    }

    // The deck takes the list's tense, as the cards do: the main window's
    // when the list opened.
    void ankiStapelInDerGewaehltenZeitform() {
        Schreibe(Pfad(u"verben.txt"_s), "entrer\nfinir beenden\n");
        Teil<QAction>(fenster, "imparfait")->trigger();
        fenster->OeffneListe(Pfad(u"verben.txt"_s));
        BeiModal(
            [&] { QTest::mouseClick(Teil<QPushButton>(Liste(), "AnkiSpeichern"), Qt::LeftButton); },
            [&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    box->button(QMessageBox::Ok)->click();
                } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                    test::Teil<QLineEdit>(dialog, u"fileNameEdit"_s)->setText(Pfad(u"verben"_s));
                    QTimer::singleShot(0, dialog, &QDialog::accept);
                }
            });
        // Looks into the finished deck from outside: the database is unpacked from the package and
        // queried, and the result goes to the file "notizen". This needs unzip and sqlite3 on the
        // machine; && ends the chain at the first failure, so the exit code speaks for all steps.
        const QString befehl = u"cd '%1' && unzip -oq verben.apkg collection.anki2 && sqlite3 "
                               u"collection.anki2 \"select tags || sfld from notes order by sfld\""
                               u" >notizen"_s.arg(ordner->path());
        QCOMPARE(std::system(befehl.toLocal8Bit().constData()), 0);
        // The tags are stored with a space at either end, and the query appends the verb directly:
        // " tormelin imparfait " and "entrer" give the first line. The translation "beenden" does
        // not appear, as the sort field holds the verb alone.
        QCOMPARE(Lies(Pfad(u"notizen"_s)),
                 QByteArray(" tormelin imparfait entrer\n tormelin imparfait finir\n"));
    }

    // The list has tenses of its own: the main window's when it opens, and
    // no later change there; at least one stays ticked. An output makes
    // each entry in each tense ticked.
    void eigeneZeitformen() {
        Schreibe(Pfad(u"verben.txt"_s), "entrer\nclore\n");
        Teil<QAction>(fenster, "passe-compose")->trigger();
        fenster->OeffneListe(Pfad(u"verben.txt"_s));
        Listenfenster* liste = Liste();
        auto* zusammenfassung = Teil<QLabel>(liste, "Zusammenfassung");
        auto* knopf = Teil<QToolButton>(liste, "Zeitformen");
        // Collects the ticked tenses in the order of the table Zeitformen, not in the order of
        // ticking. That is why "praesens" stands before "imparfait" below, although it was ticked
        // second.
        const auto gewaehlt = [liste] {
            QStringList namen;
            for (const auto& angabe : Zeitformen) {
                const auto name = u"Zeitform_"_s + QString::fromUtf8(angabe.Kurzname);
                if (test::Teil<QAction>(liste, name)->isChecked()) {
                    namen.append(QString::fromUtf8(angabe.Kurzname));
                }
            }
            return namen;
        };
        QCOMPARE(gewaehlt(), QStringList{u"passe-compose"_s});
        QCOMPARE(knopf->text(), u"Zeitform: Passé composé"_s);
        Teil<QAction>(fenster, "imparfait")->trigger();
        // The main window has moved on to another tense, and the list must not follow. Without
        // this the outputs of an open list would change through a click in a different window.
        QCOMPARE(gewaehlt(), QStringList{u"passe-compose"_s});
        QCOMPARE(zusammenfassung->text(),
                 u"2 Karten im Passé composé, 0 abgelehnt · gelesen als UTF-8"_s);

        // The one tense ticked cannot be unticked.
        auto* einzige = Teil<QAction>(liste, "Zeitform_passe-compose");
        QVERIFY(!einzige->isEnabled());
        // trigger() on a disabled action has no effect, so the tick survives even a call from the
        // program. Otherwise a list without any tense could arise, for which no card could be
        // made.
        einzige->trigger();
        QCOMPARE(gewaehlt(), QStringList{u"passe-compose"_s});

        // Two tenses are added before the original one is removed, so that at least one is ticked
        // at every step. Passé composé can be unticked now because it is no longer the only one.
        Teil<QAction>(liste, "Zeitform_imparfait")->trigger();
        Teil<QAction>(liste, "Zeitform_praesens")->trigger();
        Teil<QAction>(liste, "Zeitform_passe-compose")->trigger();
        QCOMPARE(gewaehlt(), (QStringList{u"praesens"_s, u"imparfait"_s}));
        QCOMPARE(knopf->text(), u"2 Zeitformen"_s);
        QVERIFY(einzige->isEnabled());
        // With several tenses the summary counts each separately. "clore" is a card in the first
        // part and a refusal in the second, so the parts cannot be added up to a number of
        // entries.
        QCOMPARE(zusammenfassung->text(), u"2 Karten im Präsens, 0 abgelehnt; 1 Karte im "
                                          u"Imparfait, 1 abgelehnt · gelesen als UTF-8"_s);
        const auto* modell = Teil<QTableView>(liste, "Tabelle")->model();
        // The cell does not say "ja" although there is a card in the Präsens: a missing form in
        // one of the ticked tenses is enough for the reason to be shown.
        QCOMPARE(modell->index(1, Listenmodell::Karte).data().toString(),
                 u"Dieses Verb hat im Imparfait keine Formen."_s);

        const QString karten = Pfad(u"karten"_s);
        QString bericht;
        QString einzeln;
        // Unlike the tests above, this one does not create the folder first. The output has to do
        // so itself, since the files are expected in it afterwards.
        BeiModal([&] { liste->SchreibeAusgabe(ausgabe::Ausgabeformat::Ordner, karten); },
                 [&](QWidget* modal) {
                     if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                         bericht = box->text();
                         einzeln = box->detailedText();
                         box->button(QMessageBox::Ok)->click();
                     }
                 });
        // Two entries in two tenses would be four cards; "clore" in the Imparfait is missing,
        // which leaves three. The report therefore speaks of a missing card and not of a missing
        // entry, as "clore" is present in the other tense.
        QCOMPARE(bericht,
                 u"3 Karten im Ordner „%1“ gespeichert.\n"
                 u"Je Zeitform: 2 Karten im Präsens, 1 im Imparfait (1 ohne Karte).\n"
                 u"1 Karte fehlt darin: Ihr Eintrag ergibt in ihrer Zeitform keine."_s.arg(karten));
        QVERIFY2(einzeln.contains(
                     u"Zeile 2, Imparfait: clore (Dieses Verb hat im Imparfait keine Formen.)"_s),
                 qPrintable(einzeln));
        // The Imparfait stands in the file name and the Präsens does not, so both cards of
        // "entrer" fit into one folder.
        QCOMPARE(Inhalt(karten),
                 (QStringList{u"clore.bmp"_s, u"entrer (Imparfait).bmp"_s, u"entrer.bmp"_s}));
        QCOMPARE(
            QImage(karten + u"/entrer (Imparfait).bmp"_s).convertToFormat(QImage::Format_RGB32),
            Karte(u"entrer"_s, false, Zeitform::Imparfait));
        QCOMPARE(QImage(karten + u"/entrer.bmp"_s).convertToFormat(QImage::Format_RGB32),
                 Karte(u"entrer"_s, false));
    }

    // A row whose entry has no forms in the main window's tense, though it
    // has in the list's, leaves the main window's card and says why below
    // it, without a box that would stop the arrow keys.
    void zeileOhneFormenImHauptfenster() {
        Schreibe(Pfad(u"verben.txt"_s), "entrer\nclore\n");
        fenster->OeffneListe(Pfad(u"verben.txt"_s));
        // Comes after the opening, so the list stays in the Präsens while the main window draws in
        // the Imparfait. For "clore" the two then disagree: the list has a card and the main
        // window has none.
        Teil<QAction>(fenster, "imparfait")->trigger();
        auto* tabelle = Teil<QTableView>(Liste(), "Tabelle");
        tabelle->setFocus();
        tabelle->selectRow(0);
        QCOMPARE(Hauptkarte(), Karte(u"entrer"_s, false, Zeitform::Imparfait));
        QVERIFY(!OeffnetBox([&] { QTest::keyClick(tabelle, Qt::Key_Down); }));
        QCOMPARE(tabelle->currentIndex().row(), 1);
        // The text field stays with "entrer", the verb of the card still on display. Field and
        // card must not drift apart, or the user would see one verb above the forms of another.
        QCOMPARE(test::Teil<QLineEdit>(fenster, u"Vokabel"_s)->text(), u"entrer"_s);
        QCOMPARE(test::Teil<QLabel>(fenster, u"Label2"_s)->text(),
                 u"Dieses Verb hat im Imparfait keine Formen."_s);
        QCOMPARE(Hauptkarte(), Karte(u"entrer"_s, false, Zeitform::Imparfait));
    }

    // An edited list saved over its file with Ctrl+S: only the edited line
    // changes, the others keep their bytes; saved, it closes without a
    // question. "Speichern unter…" makes the window stand for the new file.
    void bearbeitetGespeichert() {
        Listenfenster* liste = OeffneBeispiel();
        auto* modell = Teil<QTableView>(liste, "Tabelle")->model();
        QCOMPARE(Teil<QPushButton>(liste, "ListeSpeichern")->text(), u"Liste speichern"_s);
        QCOMPARE(Teil<QPushButton>(liste, "SpeichernUnter")->text(), u"Speichern unter…"_s);
        QVERIFY(modell->setData(modell->index(0, Listenmodell::Uebersetzung), u"hineingehen"_s));
        Aktiviere(liste);
        const auto strgS = [&] { QTest::keyClick(liste, Qt::Key_S, Qt::ControlModifier); };
        Gezeigt gezeigt = Bediene(strgS);
        // No file dialog: the list already has a file, and Ctrl+S goes straight to it.
        QCOMPARE(gezeigt.dialoge, QStringList());
        QCOMPARE(gezeigt.boxen, QStringList{Gespeichert(Pfad(u"woche.txt"_s))});
        // The expected content is the original with one replacement, byte for byte. This includes
        // the comment line, the tab after "habiter" and the quotation marks around the last entry,
        // which all have to survive the save.
        QCOMPARE(Lies(Pfad(u"woche.txt"_s)),
                 QByteArray(Beispielliste).replace("entrer;eintreten", "entrer;hineingehen"));
        QVERIFY(!liste->Geaendert());

        // A character that Windows-1252 lacks makes it UTF-8 with a mark.
        QVERIFY(modell->setData(modell->index(1, Listenmodell::Uebersetzung), u"wohnen → leben"_s));
        // The message box took the activation.
        Aktiviere(liste);
        gezeigt = Bediene(
            [&] { QTest::keyClick(liste, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
            Pfad(u"neu.txt"_s));
        // The dialog proposes the list's own folder and name. The test then chooses another name,
        // so the old file must keep the state of the first save.
        QCOMPARE(gezeigt.dialoge, QStringList{ordner->path() + u" | woche.txt"_s});
        QCOMPARE(
            gezeigt.boxen,
            QStringList{Gespeichert(Pfad(u"neu.txt"_s)) +
                        u"\nSie ist als UTF-8 mit BOM statt als Windows-1252 gespeichert, damit "
                        u"sie genau so wieder gelesen wird."_s});
        // The first three bytes are the mark of UTF-8, and E2 86 92 is the arrow. "habiter" was
        // followed by a tab in the old file; an edited line is written anew with a semicolon,
        // while untouched lines keep their separator.
        QVERIFY(Lies(Pfad(u"neu.txt"_s))
                    .startsWith("\xEF\xBB\xBF# Verben der Woche\r\nentrer;hineingehen\r\n"
                                "habiter;wohnen \xE2\x86\x92 leben\r\n"));
        QCOMPARE(liste->windowTitle(), u"Vokabelliste – neu.txt"_s);
        QCOMPARE(liste->Pfad(), Pfad(u"neu.txt"_s));
        QCOMPARE(Teil<QLabel>(liste, "Zusammenfassung")->text(),
                 u"5 Karten, 1 abgelehnt · gelesen als UTF-8 mit BOM"_s);

        // From now on Ctrl+S saves the new file.
        QVERIFY(modell->setData(modell->index(1, Listenmodell::Uebersetzung), u"leben"_s));
        Aktiviere(liste);
        // The message is the short one again. The list has been UTF-8 with a mark since the last
        // save, so nothing about its encoding changes this time.
        QCOMPARE(Bediene(strgS).boxen, QStringList{Gespeichert(Pfad(u"neu.txt"_s))});
        QVERIFY(Lies(Pfad(u"neu.txt"_s)).contains("habiter;leben\r\n"));
        // The old file still has the content of the first save, so later saves no longer touch it.
        QCOMPARE(Lies(Pfad(u"woche.txt"_s)),
                 QByteArray(Beispielliste).replace("entrer;eintreten", "entrer;hineingehen"));
        // close() returns false if the window refuses. After the save nothing is unsaved, so it
        // must close without a question; no handler for a box is in place here.
        QVERIFY(liste->close());
    }

    void speichertInDieEigeneDatei_data() {
        QTest::addColumn<bool>("relativ");
        QTest::newRow("absoluter Pfad") << false;
        QTest::newRow("relativer Pfad") << true;
    }

    // After a PDF went into another folder, Ctrl+S asks nothing and saves the
    // list's own file; a file of the same name in that folder stays as it
    // was. A relative path counts from the working directory at the opening.
    // "Speichern unter…" starts in the list's folder, with its name.
    void speichertInDieEigeneDatei() {
        QFETCH(bool, relativ);
        QVERIFY(QDir().mkpath(Pfad(u"listen"_s)) && QDir().mkpath(Pfad(u"druck"_s)));
        Schreibe(Pfad(u"listen/woche1.txt"_s), "entrer;eintreten\nfinir;beenden\n");
        Schreibe(Pfad(u"druck/woche1.txt"_s), "eine andere Liste\n");
        const QString arbeitsordner = QDir::currentPath();
        // The working directory belongs to the whole process. The guard puts it back even if a
        // check leaves the function early, so later tests do not start in a folder that has been
        // removed by then.
        const auto zurueck = qScopeGuard([&] { QDir::setCurrent(arbeitsordner); });
        QVERIFY(QDir::setCurrent(ordner->path()));
        fenster->OeffneListe(relativ ? u"listen/woche1.txt"_s : Pfad(u"listen/woche1.txt"_s));
        // Changed after the opening and before the save. A relative path that was resolved only
        // now would lead into "druck", where "listen/woche1.txt" does not exist.
        QVERIFY(QDir::setCurrent(Pfad(u"druck"_s)));
        Listenfenster* liste = Liste();
        QVERIFY(liste);
        QCOMPARE(WaehleDatei(
                     [&] {
                         QTest::mouseClick(Teil<QPushButton>(liste, "PdfSpeichern"),
                                           Qt::LeftButton);
                     },
                     Pfad(u"druck/bogen.pdf"_s)),
                 u"Die Bögen wurden als „%1“ gespeichert."_s.arg(Pfad(u"druck/bogen.pdf"_s)));

        auto* modell = Teil<QTableView>(liste, "Tabelle")->model();
        QVERIFY(modell->setData(modell->index(0, Listenmodell::Uebersetzung), u"hineingehen"_s));
        Aktiviere(liste);
        // The path passed along is a trap: should a dialog open after all, the file of the same
        // name in the other folder would be chosen and overwritten. The checks that follow would
        // show both the dialog and the changed file.
        const Gezeigt gezeigt =
            Bediene([&] { QTest::keyClick(liste, Qt::Key_S, Qt::ControlModifier); },
                    Pfad(u"druck/woche1.txt"_s));
        QCOMPARE(gezeigt.dialoge, QStringList());
        QCOMPARE(gezeigt.boxen, QStringList{Gespeichert(Pfad(u"listen/woche1.txt"_s))});
        QCOMPARE(Lies(Pfad(u"listen/woche1.txt"_s)),
                 QByteArray("entrer;hineingehen\nfinir;beenden\n"));
        QCOMPARE(Lies(Pfad(u"druck/woche1.txt"_s)), QByteArray("eine andere Liste\n"));
        QCOMPARE(Inhalt(Pfad(u"druck"_s)), (QStringList{u"bogen.pdf"_s, u"woche1.txt"_s}));

        // No file is given, so the dialog is cancelled after its proposal has been noted. It must
        // point to "listen", although the last file saved went to "druck".
        QCOMPARE(Bediene([&] {
                     QTest::mouseClick(Teil<QPushButton>(liste, "SpeichernUnter"), Qt::LeftButton);
                 }).dialoge,
                 QStringList{Pfad(u"listen"_s) + u" | woche1.txt"_s});
    }

    void aussenGeaendert_data() {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QByteArray>("datei"); // the file after the save
        QTest::addColumn<int>("zeilen");       // the rows of the window after it
        QTest::addColumn<bool>("bearbeitet");  // whether the window still holds the edit
        // The file as it is after the other program has added its line. "Neu laden" and
        // "Abbrechen" both leave exactly this on the disk and differ in what the window shows:
        // three rows read anew, or two with the edit kept.
        const QByteArray fremd = "entrer;eintreten\nfinir;beenden\nvendre;verkaufen\n";
        QTest::newRow("Überschreiben")
            << u"Überschreiben"_s << QByteArray("entrer;hineingehen\nfinir;beenden\n") << 2
            << false;
        QTest::newRow("Neu laden") << u"Neu laden"_s << fremd << 3 << false;
        QTest::newRow("Abbrechen") << u"Abbrechen"_s << fremd << 2 << true;
        // An empty answer stands for this case, as no question is expected. The test uses it below
        // to decide whether to remove the file or to append to it.
        QTest::newRow("Datei fehlt")
            << QString() << QByteArray("entrer;hineingehen\nfinir;beenden\n") << 2 << false;
    }

    // A line another program appended since the list was read is not
    // overwritten without a question; a file that is gone is written anew.
    void aussenGeaendert() {
        QFETCH(QString, antwort);
        QFETCH(QByteArray, datei);
        QFETCH(int, zeilen);
        QFETCH(bool, bearbeitet);
        Schreibe(Pfad(u"woche.txt"_s), "entrer;eintreten\nfinir;beenden\n");
        fenster->OeffneListe(Pfad(u"woche.txt"_s));
        Listenfenster* liste = Liste();
        auto* modell = Teil<QTableView>(liste, "Tabelle")->model();
        QVERIFY(modell->setData(modell->index(0, Listenmodell::Uebersetzung), u"hineingehen"_s));
        if (antwort.isEmpty()) {
            QVERIFY(QFile::remove(Pfad(u"woche.txt"_s)));
        } else {
            // Opened for appending, so the two lines that the list window knows stay unchanged in
            // the file. The addition alone has to be enough for the question.
            QFile anderes(Pfad(u"woche.txt"_s));
            QVERIFY(anderes.open(QIODevice::Append));
            anderes.write("vendre;verkaufen\n");
        }
        const Gezeigt gezeigt = Bediene(
            [&] { QTest::mouseClick(Teil<QPushButton>(liste, "ListeSpeichern"), Qt::LeftButton); },
            {}, antwort);
        const QString frage =
            u"Die Liste wurde außerhalb von Tormelin geändert, seit sie hier geöffnet oder "
            u"gespeichert wurde.\n\n„Überschreiben“ speichert die Liste dieses Fensters; was "
            u"außerhalb geändert wurde, geht verloren.\n„Neu laden“ liest die Datei neu in dieses "
            u"Fenster; die Änderungen hier gehen verloren.\n„Abbrechen“ lässt Datei und Fenster, "
            u"wie sie sind."_s;
        // Builds the expected boxes for each case: question and report for "Überschreiben", the
        // question alone for "Neu laden" and "Abbrechen", the report alone for the missing file.
        QStringList boxen;
        if (!antwort.isEmpty()) {
            boxen.append(frage);
        }
        if (antwort.isEmpty() || antwort == u"Überschreiben"_s) {
            boxen.append(Gespeichert(Pfad(u"woche.txt"_s)));
        }
        QCOMPARE(gezeigt.boxen, boxen);
        QCOMPARE(Lies(Pfad(u"woche.txt"_s)), datei);
        QCOMPARE(modell->rowCount(), zeilen);
        QCOMPARE(liste->Geaendert(), bearbeitet);
        // Reloading is the one case that brings back "eintreten". Overwriting and writing anew
        // keep the edit because it was saved, and cancelling keeps it unsaved.
        QCOMPARE(modell->index(0, Listenmodell::Uebersetzung).data().toString(),
                 bearbeitet || antwort != u"Neu laden"_s ? u"hineingehen"_s : u"eintreten"_s);
        // What is saved or read now is what the next save compares with.
        if (!bearbeitet) {
            QVERIFY(modell->setData(modell->index(1, Listenmodell::Uebersetzung), u"aufhören"_s));
            QCOMPARE(Bediene([&] {
                         QTest::mouseClick(Teil<QPushButton>(liste, "ListeSpeichern"),
                                           Qt::LeftButton);
                     }).boxen,
                     QStringList{Gespeichert(Pfad(u"woche.txt"_s))});
            QCOMPARE(Lies(Pfad(u"woche.txt"_s)), QByteArray(datei).replace("beenden", "aufhören"));
        }
    }

    void verlustErfragt_data() {
        QTest::addColumn<QString>("antwort");
        QTest::newRow("Abbrechen") << u"Abbrechen"_s;
        QTest::newRow("Trotzdem speichern") << u"Trotzdem speichern"_s;
    }

    // A line that cannot come along when the encoding must change is named
    // before anything is written.
    void verlustErfragt() {
        QFETCH(QString, antwort);
        // In Windows-1252 the byte 9C is "œ", while 81 stands for no character. The first line
        // therefore shows "cœur" correctly and a replacement character after "Herz".
        const QByteArray inhalt = "c\x9Cur;Herz \x81\r\nentrer;eintreten\r\n";
        Schreibe(Pfad(u"woche.txt"_s), inhalt);
        fenster->OeffneListe(Pfad(u"woche.txt"_s));
        Listenfenster* liste = Liste();
        auto* modell = Teil<QTableView>(liste, "Tabelle")->model();
        // The edit is in the second line, but the arrow forces the whole file into UTF-8. That
        // affects the first line too, whose byte 81 has no counterpart there.
        QVERIFY(
            modell->setData(modell->index(1, Listenmodell::Uebersetzung), u"eintreten → hinein"_s));
        const Gezeigt gezeigt = Bediene(
            [&] { QTest::mouseClick(Teil<QPushButton>(liste, "ListeSpeichern"), Qt::LeftButton); },
            {}, antwort);
        const bool speichern = antwort == u"Trotzdem speichern"_s;
        // The question names the line by number and content, because the user did not edit it and
        // would not expect it to change.
        QStringList boxen{
            u"Damit die Liste genau so wieder gelesen wird, muss sie als UTF-8 mit BOM statt als "
            u"Windows-1252 gespeichert werden. Dabei bleiben nicht alle Zeilen, wie sie waren:\n"
            u"• Zeile 1 („cœur;Herz \uFFFD“) enthält Bytes, die in Windows-1252 kein Zeichen sind; "
            u"sie werden zu „\uFFFD“.\n\nTrotzdem speichern?"_s};
        if (speichern) {
            boxen.append(Gespeichert(Pfad(u"woche.txt"_s)) +
                         u"\nSie ist als UTF-8 mit BOM statt als Windows-1252 gespeichert, damit "
                         u"sie genau so wieder gelesen wird."_s);
        }
        QCOMPARE(gezeigt.boxen, boxen);
        // Saved, both the spoilt byte and the arrow are UTF-8 and the line ends stay as they were.
        // Cancelled, the file has its old bytes, and the edit waits in the window as unsaved.
        QCOMPARE(Lies(Pfad(u"woche.txt"_s)),
                 speichern ? QByteArray("\xEF\xBB\xBF"
                                        "cœur;Herz \uFFFD\r\nentrer;eintreten → hinein\r\n")
                           : inhalt);
        QCOMPARE(liste->Geaendert(), !speichern);
    }

    // A refused line stays exactly as it was, whatever else is edited, and an
    // edit that leaves its text as it was does not make it a card.
    void abgelehnteZeileBleibt() {
        const QByteArray inhalt = "être;sein\nécouter;hören\nr\xE9ussir;gelingen\nélever;erhöhen\n"
                                  "réfléchir;überlegen\nrecevoire;empfangen\npréférer;vorziehen\n";
        Schreibe(Pfad(u"woche.txt"_s), inhalt);
        fenster->OeffneListe(Pfad(u"woche.txt"_s));
        Listenfenster* liste = Liste();
        auto* modell = Teil<QTableView>(liste, "Tabelle")->model();
        const QModelIndex verb = modell->index(2, Listenmodell::Verb);
        // Hands the cell its own text back, as an editor does that is closed with Enter. The call
        // succeeds, but the row must stay refused: its text contains a replacement character that
        // stands for an unreadable byte, not for something the user typed.
        QVERIFY(modell->setData(verb, verb.data(Qt::EditRole)));
        QCOMPARE(modell->index(2, Listenmodell::Karte).data().toString(),
                 u"Zeile 3 enthält Bytes, die kein UTF-8 sind (hier als \uFFFD gezeigt)."_s);
        Teil<QPushButton>(liste, "AlleVorschlaegeUebernehmen")->click();
        QVERIFY(liste->Geaendert());
        QCOMPARE(Bediene([&] {
                     QTest::mouseClick(Teil<QPushButton>(liste, "ListeSpeichern"), Qt::LeftButton);
                 }).boxen,
                 QStringList{Gespeichert(Pfad(u"woche.txt"_s))});
        // Of the seven lines just the one with the accepted suggestion differs. The third still
        // has its single byte E9; saving the text shown in the table would have replaced it with
        // the three bytes of the replacement character.
        QCOMPARE(Lies(Pfad(u"woche.txt"_s)), QByteArray(inhalt).replace("recevoire", "recevoir"));
    }

    void wiederGeoeffnet_data() {
        QTest::addColumn<bool>("bearbeitet");
        QTest::addColumn<bool>("aussen");
        QTest::addColumn<QString>("uebersetzung"); // in the first row afterwards
        QTest::newRow("wie gelesen") << false << false << u"eintreten"_s;
        QTest::newRow("außen geändert") << false << true << u"hineingehen"_s;
        QTest::newRow("bearbeitet und außen geändert") << true << true << u"betreten"_s;
    }

    // Opening a list that is open, by another path too, brings its window to
    // the front without a question; without edits it reads what changed.
    void wiederGeoeffnet() {
        QFETCH(bool, bearbeitet);
        QFETCH(bool, aussen);
        QFETCH(QString, uebersetzung);
        QVERIFY(QDir().mkpath(Pfad(u"listen"_s)));
        Schreibe(Pfad(u"listen/woche.txt"_s), "entrer;eintreten\n");
        fenster->OeffneListe(Pfad(u"listen/woche.txt"_s));
        // A guarded pointer, which becomes null if the window is destroyed. The later check thus
        // shows that the same window is still there and was not replaced by a new one for the same
        // file.
        QPointer<Listenfenster> liste = Liste();
        auto* modell = Teil<QTableView>(liste, "Tabelle")->model();
        if (bearbeitet) {
            QVERIFY(modell->setData(modell->index(0, Listenmodell::Uebersetzung), u"betreten"_s));
        }
        if (aussen) {
            Schreibe(Pfad(u"listen/woche.txt"_s), "entrer;hineingehen\n");
        }
        // The main window is made active first. Otherwise the list window could have been in front
        // the whole time, and the check for activation below would prove nothing.
        QApplication::setActiveWindow(fenster);
        QTRY_COMPARE(QApplication::activeWindow(), fenster);
        bool box = false;
        // The detour through ".." leads to the same file with a different spelling. Comparing the
        // paths as plain text would open a second window.
        BeiModal([&] { fenster->OeffneListe(Pfad(u"listen/../listen/woche.txt"_s)); },
                 [&](QWidget* modal) {
                     box = true;
                     modal->close();
                 });
        QVERIFY(!box);
        QCOMPARE(fenster->findChildren<Listenfenster*>().size(), 1);
        QVERIFY(liste);
        QTRY_COMPARE(QApplication::activeWindow(), liste.data());
        // In the last data row the file says "hineingehen" and the window "betreten". The unsaved
        // edit wins; reading the file again would have thrown it away without asking.
        QCOMPARE(modell->index(0, Listenmodell::Uebersetzung).data().toString(), uebersetzung);
        QCOMPARE(liste->Geaendert(), bearbeitet);
    }

    void aenderungenErfragt_data() {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("aussen"); // the file changed outside, and the save is cancelled
        QTest::addColumn<bool>("offen");
        QTest::addColumn<bool>("gespeichert");
        const int abbrechen = QMessageBox::Cancel;
        const int verwerfen = QMessageBox::Discard;
        const int speichern = QMessageBox::Save;
        QTest::newRow("Abbrechen") << u"schliessen"_s << abbrechen << false << true << false;
        QTest::newRow("Verwerfen") << u"schliessen"_s << verwerfen << false << false << false;
        QTest::newRow("Speichern") << u"schliessen"_s << speichern << false << false << true;
        // The user wants to save, meets the question about the outside change and cancels there.
        // Closing has to be cancelled with it, or the edits would be lost although saving was
        // chosen.
        QTest::newRow("Speichern abgebrochen")
            << u"schliessen"_s << speichern << true << true << false;
        QTest::newRow("Beenden, Abbrechen") << u"beenden"_s << abbrechen << false << true << false;
    }

    // An accepted suggestion is an edit: closing the window and quitting ask
    // whether to save it; kept open, the window stays as it was.
    void aenderungenErfragt() {
        QFETCH(QString, aktion);
        QFETCH(int, antwort);
        QFETCH(bool, aussen);
        QFETCH(bool, offen);
        QFETCH(bool, gespeichert);
        const QByteArray inhalt = "recevoire;empfangen\n";
        Schreibe(Pfad(u"klasse.csv"_s), inhalt);
        fenster->OeffneListe(Pfad(u"klasse.csv"_s));
        QPointer<Listenfenster> liste = Liste();
        QVERIFY(liste);
        QVERIFY(!liste->Geaendert());
        Teil<QPushButton>(liste, "AlleVorschlaegeUebernehmen")->click();
        QVERIFY(liste->Geaendert());
        const QByteArray datei = aussen ? inhalt + "finir;beenden\n" : inhalt;
        // The file is rewritten in every case, with the same bytes unless `aussen` is set. The
        // data row "Speichern" expects the save to go through nonetheless, so writing identical
        // content must not count as an outside change.
        Schreibe(Pfad(u"klasse.csv"_s), datei);

        QStringList frage;
        BeiModal(
            [&] {
                if (aktion == u"schliessen"_s) {
                    // close() tells whether the window really closed, which is the opposite of
                    // `offen`. When quitting through the menu there is no such result, and the
                    // checks after BeiModal have to do.
                    QCOMPARE(liste->close(), !offen);
                } else {
                    test::Teil<QAction>(fenster, u"Beenden1"_s)->trigger();
                }
            },
            [&](QWidget* modal) {
                // Several boxes can follow one another here, and they need different answers. They
                // are told apart by object name: the question about the edits gets the answer
                // under test, the one about the outside change is cancelled, any other is
                // confirmed.
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box && box->objectName() == u"Aenderungsfrage"_s) {
                    frage = QStringList{box->text()};
                    for (const auto knopf :
                         {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
                        frage.append(box->button(knopf)->text());
                    }
                    box->button(QMessageBox::StandardButton(antwort))->click();
                } else if (box && box->objectName() == u"Fremdaenderung"_s) {
                    box->escapeButton()->click();
                } else if (box) {
                    box->button(QMessageBox::Ok)->click();
                }
            });
        QCOMPARE(frage, (QStringList{u"Die Liste wurde geändert. Änderungen speichern?"_s,
                                     u"&Speichern"_s, u"&Verwerfen"_s, u"&Abbrechen"_s}));
        // A window closed for good may be waiting for its deletion through deleteLater. Sending
        // these events now makes it disappear before the children are counted; otherwise it could
        // still be found although it has been closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!liste.isNull() && liste->isVisible(), offen);
        QCOMPARE(fenster->findChildren<Listenfenster*>().size(), offen ? 1 : 0);
        QCOMPARE(Lies(Pfad(u"klasse.csv"_s)),
                 gespeichert ? QByteArray("recevoir;empfangen\n") : datei);
        // Applies to the cases in which the window stayed open. None of them saved, so the
        // accepted suggestion must still count as an unsaved edit.
        if (liste) {
            QCOMPARE(liste->Geaendert(), !gespeichert);
        }
    }

    void abgebrochenBleibtDerOrdner_data() {
        QTest::addColumn<QByteArray>("knopf");
        QTest::addColumn<QString>("vorhanden");
        // This is the name of the card for number 5 in the list built below: the digit 5 becomes
        // "f", which gives "vfer", followed by the number as its translation. The file is thus one
        // that the run itself would replace.
        QTest::newRow("Bitmap-Dateien") << QByteArray("BitmapsSpeichern") << u"vfer 5.bmp"_s;
        QTest::newRow("PDF") << QByteArray("PdfSpeichern") << u"bogen.pdf"_s;
        QTest::newRow("Anki-Stapel") << QByteArray("AnkiSpeichern") << u"verben.apkg"_s;
    }

    // Cancelled halfway, the folder keeps exactly what it had.
    void abgebrochenBleibtDerOrdner() {
        QFETCH(QByteArray, knopf);
        QFETCH(QString, vorhanden);
        QByteArray lang;
        // Verbs of the "er" rule, each its own: "vaer", "vber", ... "vbjjjer";
        // enough that the progress is shown several times on a fast machine.
        for (int nummer = 0; nummer < 2000; ++nummer) {
            // Each decimal digit is turned into a letter, 0 into "a" up to 9 into "j": 27 becomes
            // "ch" and the verb "vcher", 1999 becomes "bjjj" and "vbjjjer". Different numbers give
            // different verbs, so no entry is dropped from the deck as a repeat.
            QByteArray verb = QByteArray::number(nummer);
            for (char& ziffer : verb) {
                ziffer = static_cast<char>(ziffer - '0' + 'a');
            }
            lang += "v" + verb + "er " + QByteArray::number(nummer) + "\n";
        }
        Schreibe(Pfad(u"lang.txt"_s), lang);
        fenster->OeffneListe(Pfad(u"lang.txt"_s));
        const QString karten = Pfad(u"karten"_s);
        QVERIFY(QDir().mkpath(karten));
        Schreibe(karten + u'/' + vorhanden, "alt");
        bool abgebrochen = false;
        BeiModal(
            [&] {
                QTest::mouseClick(Teil<QPushButton>(Liste(), knopf.constData()), Qt::LeftButton);
            },
            [&](QWidget* modal) {
                auto* fortschritt = qobject_cast<QProgressDialog*>(modal);
                // Waits for a value of at least 10, so that the run is under way when it is
                // cancelled and does not stop before the first card. The flag makes sure that
                // cancel() is called once, even if the progress window is seen again.
                if (fortschritt && fortschritt->value() >= 10 && !abgebrochen) {
                    abgebrochen = true;
                    fortschritt->cancel();
                } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    // Choosing an existing file can lead to a question about replacing it, which
                    // is answered with "Ja". The run then has permission to replace the file, and
                    // the old content must still be there after the cancelling.
                    QAbstractButton* ja = box->button(QMessageBox::Yes);
                    (ja ? ja : box->button(QMessageBox::Ok))->click();
                } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                    // Bitmaps go into a folder, so the dialog asks for a folder; PDF and deck ask
                    // for a file. In the second case the existing file itself is chosen as the
                    // target.
                    if (dialog->fileMode() == QFileDialog::Directory) {
                        dialog->setDirectory(karten);
                    } else {
                        test::Teil<QLineEdit>(dialog, u"fileNameEdit"_s)
                            ->setText(karten + u'/' + vorhanden);
                    }
                    QTimer::singleShot(0, dialog, &QDialog::accept);
                }
            });
        // Without this a run that finished too quickly would go unnoticed, and the comparison
        // below would fail for a reason hard to see.
        QVERIFY(abgebrochen);
        // One entry and nothing else: no finished cards, no half-written file and no hidden
        // temporary one, since Inhalt lists those too.
        QCOMPARE(Inhalt(karten), QStringList{vorhanden});
        QCOMPARE(Lies(karten + u'/' + vorhanden), QByteArray("alt"));
    }
};

// Written out instead of using QTEST_MAIN, because the tests need the program's own application
// class, which init() reaches through Anwendung::Instanz(). The application is created before the
// test object and so is destroyed after it.
int main(int argc, char** argv) {
    Anwendung anwendung(argc, argv);
    ListenfensterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "listenfenster_test.moc"
