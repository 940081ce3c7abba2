// The main window and the info dialog on Qt's offscreen platform, driven by
// keys and clicks as a user would.
#include "ausgabe/ausgabe.h"
#include "gemeinsam/teil.h"
#include "karte/karte.h"
#include "konjugation/konjugation.h"
#include "modal.h"
#include "oberflaeche/Unit1.h"
#include "oberflaeche/Unit2.h"
#include "oberflaeche/anwendung.h"
#include "oberflaeche/kartenbild.h"
#include "oberflaeche/kurzanleitung.h"
#include "oberflaeche/meldung.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <optional>
#include <source_location>

using namespace tormelin;
using namespace Qt::StringLiterals;

namespace {

// A copy of what a message box showed, taken before the box closes. The pointers in `knoepfe`
// belong to the box and may dangle once it is gone, so the tests read only the length of that
// list.
struct Meldung {
    QString titel;
    QString text;
    QMessageBox::Icon symbol;
    QList<QAbstractButton*> knoepfe;
};

// Records a message box and closes it with "Yes" to a question, else "OK".
void Schliesse(QMessageBox* box, std::optional<Meldung>& gefangen) {
    // Copied before the click, because the click ends the box. If one action opens several boxes,
    // the last one recorded here wins.
    gefangen = Meldung{box->windowTitle(), box->text(), box->icon(), box->buttons()};
    // QMessageBox::button returns null for a standard button that the box lacks, which is how a
    // question is told from a plain message. The box must have "Yes" or "OK"; there is no third
    // way out here.
    QAbstractButton* ja = box->button(QMessageBox::Yes);
    (ja ? ja : box->button(QMessageBox::Ok))->click();
}

// Runs `aktion`; a message box it opens is recorded and closed with OK.
std::optional<Meldung> FangeMeldung(const std::function<void()>& aktion) {
    // Stays empty when no message box opens, so callers can also assert silence with
    // `!FangeMeldung(...)`, as the tests for sound and printing do.
    std::optional<Meldung> gefangen;
    BeiModal(aktion, [&](QWidget* modal) {
        // Other modal windows are passed over and stay open, so an action that waits for one does
        // not come back from here. For the save dialog there is `Exportiere`.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Schliesse(box, gefangen);
        }
    });
    return gefangen;
}

// The line below the card after "Anhören" where there is no audio device.
const QString KeinAudiogeraet =
    u"Kein Audiogerät gefunden: Die Aussprache kann nicht abgespielt werden."_s;

// What the export's save dialog showed when it opened.
struct Dialog {
    QString titel;
    QStringList filter;
    // The suffix that the dialog adds to a name without one, written without a dot, such as "bmp".
    QString endung;
    // The name proposed by the program, read before `Exportiere` types its own.
    QString name;
    // True when the dialog is Qt's own and not the platform's. `Exportiere` depends on that, since
    // it looks up the name field and the buttons as child widgets.
    bool eigenerDialog;
    QString ordner;
};

// What happened in one export: the save dialog as it opened, its own last
// question or message, and the message box after it.
struct Export {
    // Empty when no save dialog opened, which `druckenOhneDrucker` uses to show that printing does
    // not export.
    std::optional<Dialog> dialog;
    // A box whose parent is the save dialog: the question before replacing a file, or the message
    // that the folder does not exist.
    std::optional<Meldung> rueckfrage;
    // A box with any other parent or none, such as the error box after a failed write.
    std::optional<Meldung> meldung;
};

// Runs `aktion`. When the save dialog opens it is recorded, `name` goes into
// its name field (a folder is opened instead, keeping the name), then the file
// type `typ` is chosen if given, and "Speichern" is clicked, or "Abbrechen"
// when `bestaetigen` is false or the dialog stays open after "Speichern".
Export Exportiere(const std::function<void()>& aktion, const QString& name, bool bestaetigen = true,
                  const QString& typ = QString()) {
    Export ergebnis;
    // The dialog that was already filled in. Meeting it again on a later tick means that
    // "Speichern" did not close it, so it is cancelled. With a missing folder, for example, one
    // tick fills in the name and saves, a later one closes the message, and the next one finds the
    // same dialog and presses "Abbrechen".
    QFileDialog* gesehen = nullptr;
    BeiModal(aktion, [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The dialog's own messages belong to it; the error box has no parent.
            Schliesse(box, qobject_cast<QFileDialog*>(box->parentWidget()) ? ergebnis.rueckfrage
                                                                           : ergebnis.meldung);
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            return;
        }
        // Clicked later, so that this watch sees the boxes the click opens.
        const auto knopf = [dialog](QDialogButtonBox::StandardButton art) {
            // The button is the context object of the timer, so the click is dropped if the dialog
            // has been destroyed by then. The lambda holds the dialog pointer by value, because it
            // is used inside a handler that returns before the click happens.
            QTimer::singleShot(0, dialog->findChild<QDialogButtonBox*>()->button(art),
                               &QAbstractButton::click);
        };
        // This comes before the recording below, so the values in `ergebnis.dialog` remain those
        // of the first sight and are not overwritten with the typed name.
        if (dialog == gesehen) {
            knopf(QDialogButtonBox::Cancel);
            return;
        }
        gesehen = dialog;
        auto* feld = test::Teil<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
        // Read before anything is typed or chosen, so that name, type list and folder are those
        // the program set.
        ergebnis.dialog = Dialog{dialog->windowTitle(),
                                 dialog->nameFilters(),
                                 dialog->defaultSuffix(),
                                 feld->text(),
                                 dialog->testOption(QFileDialog::DontUseNativeDialog),
                                 dialog->directory().absolutePath()};
        // A path to an existing folder changes the folder and leaves the proposed name alone. An
        // empty `name` is no folder, so it takes the other branch and clears the name field; the
        // callers that pass one cancel the dialog.
        if (QFileInfo(name).isDir()) {
            dialog->setDirectory(name);
        } else {
            feld->setText(name);
        }
        // Without `typ` the type that the dialog preselected stays.
        if (!typ.isEmpty()) {
            dialog->selectNameFilter(typ);
        }
        knopf(bestaetigen ? QDialogButtonBox::Save : QDialogButtonBox::Cancel);
    });
    return ergebnis;
}

// Types text into the focused field. QTest::keyClicks cannot send letters
// outside ASCII, so each character goes as a key event with its text.
void Tippe(QWidget* feld, const QString& text) {
    // Goes by UTF-16 unit, so a combining accent is a key event of its own. `zerlegteAkzente`
    // needs this to type "e" and U+0302 one after the other.
    for (const QChar zeichen : text) {
        // The key code is unknown on purpose of the call: a line edit inserts the text that the
        // event carries, whatever the key.
        QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(zeichen), Qt::NoModifier);
    }
}

// Builds the expected card with the same conjugation and drawing code as the program, without the
// window. Comparing it with `Angezeigt()` therefore tests what the window passes on and shows, not
// whether the forms themselves are right.
QImage Karte(const QString& eingabe, bool konsonantischesH = false,
             Zeitform zeit = Zeitform::Praesens, bool verneint = false) {
    const auto daten = Konjugiere(eingabe.toStdString(), konsonantischesH, zeit, verneint);
    QImage bild;
    // Without forms the image stays null, and so does its conversion. Such a result cannot equal a
    // grabbed widget, so a comparison with it fails instead of passing by chance.
    if (daten) {
        karte::Zeichne(bild, *daten);
    }
    // The same pixel format as in `Angezeigt()`, so that a comparison sees colours and not storage
    // formats.
    return bild.convertToFormat(QImage::Format_RGB32);
}

// Receives the addresses the info dialog hands to the desktop.
class Adressbuch : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> geoeffnet;

  public slots:
    // Must stay a slot with this name and parameter, because QDesktopServices::setUrlHandler is
    // given the string "oeffne" and looks the method up at run time.
    void oeffne(const QUrl& adresse) { geoeffnet.append(adresse); }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in `_data` fills
// the table for the slot of the same name, which then runs once for each row, and `init` runs
// before each of these runs. The helpers above the slots look widgets up by object name in the
// current `fenster`, so object names are part of what the tests fix.
class OberflaecheTest : public QObject {
    Q_OBJECT

    TForm1* fenster = nullptr;

    // The default argument is evaluated where the helper is called, so `test::Teil` receives the
    // place in the test and not this line.
    template <typename T>
    T* Teil(const char* name, std::source_location ort = std::source_location::current()) const {
        return test::Teil<T>(fenster, QLatin1StringView(name), ort);
    }
    // Looked up on each call instead of being stored, because `fenster` changes from test to test.
    QLineEdit* Vokabel() const { return Teil<QLineEdit>("Vokabel"); }
    // A reference to the image behind the widget. The tests use it to see its storage format,
    // which `Angezeigt()` hides: RGB32 at first, Indexed8 once a BMP export was attempted.
    QImage& Bild() const { return Teil<Kartenbild>("PaintBox1")->Bild(); }
    // A click on the button or the menu item of that name.
    std::function<void()> Befehl(const char* name) const {
        // A push button of that name comes first, else the name must be that of a QAction.
        // "Button1" thus becomes a real mouse click, "Neu1" a triggered menu entry. The pointer is
        // captured by value, so the function still works after this one has returned.
        if (auto* knopf = fenster->findChild<QPushButton*>(QLatin1StringView(name))) {
            return [knopf] { QTest::mouseClick(knopf, Qt::LeftButton); };
        }
        // The action is looked up now, when the command is built, and not when it runs, so a wrong
        // name shows before any watch has started.
        return [eintrag = Teil<QAction>(name)] { eintrag->trigger(); };
    }
    QImage Angezeigt() const {
        // Grabs the widget as it is painted on the screen and brings it to RGB32. The result stays
        // comparable after an export has turned the stored image into one with a palette.
        return Teil<QWidget>("PaintBox1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Replaces the text by key events and not by setText, so the input takes the same way as a
    // user's typing. Nothing is confirmed; `Zeichne` adds the Enter key.
    void Eingabe(const QString& text) {
        Vokabel()->setFocus();
        Vokabel()->clear();
        Tippe(Vokabel(), text);
    }
    void Zeichne(const QString& text) {
        Eingabe(text);
        // A box that Enter opens blocks in this call. A test that expects one wraps the call in
        // `FangeMeldung`, as `exportDialog` does, or in `BeiModal`.
        QTest::keyClick(Vokabel(), Qt::Key_Return);
    }
    // The edit field has the focus and typing replaces all of its text.
    void VokabelBereit() const {
        // A failed QCOMPARE returns from this helper alone. The test counts as failed, but the
        // caller goes on with its next line.
        QCOMPARE(fenster->focusWidget(), Vokabel());
        QCOMPARE(Vokabel()->selectedText(), Vokabel()->text());
    }

  private slots:
    void init() {
        // Makes the forms anew, so tense, check boxes, text and card of an earlier test do not
        // reach the next one. The pointer in `fenster` has to be fetched after this call.
        Anwendung::Instanz().ErzeugeFormulare();
        fenster = &Anwendung::Instanz().Form1();
        fenster->show();
        // The tests send keys and grab pictures, which need a window that is really shown. If this
        // check fails, Qt Test skips the test function.
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
    }

    // Image format plugins load only when an image needs them: the program's
    // icon and the menu bar's overflow button loaded every one of them, with
    // their libraries, at start. The button's icon is still the style's own.
    void startOhneBildformatModule() {
        // Linux lists here the files mapped into the process, among them loaded plugins with their
        // paths. The list covers the whole process, so this test has to stay ahead of those that
        // read or write images, which might load a plugin themselves.
        QFile abbild(u"/proc/self/maps"_s);
        QVERIFY(abbild.open(QIODevice::ReadOnly));
        QVERIFY(!abbild.readAll().contains("/imageformats/"));

        // The one tool button in a menu bar is Qt's own button for entries that do not fit.
        auto* ueberlauf = fenster->menuBar()->findChild<QToolButton*>();
        QVERIFY(ueberlauf);
        // The application's style must be a proxy, since the expected icon is asked from the style
        // beneath it. Asking the proxy itself would compare its answer with itself.
        const auto* stil = qobject_cast<const QProxyStyle*>(QApplication::style());
        QVERIFY(stil);
        const QImage erwartet = stil->baseStyle()
                                    ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                                    .pixmap(16)
                                    .toImage();
        // Without this check two empty pictures would compare as equal.
        QVERIFY(!erwartet.isNull());
        QCOMPARE(ueberlauf->icon().pixmap(16).toImage(), erwartet);
    }

    void startzustand() {
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Tormelin - Quendoria 2.0"));
        QCOMPARE(Vokabel()->text(), QStringLiteral("entrer"));
        QVERIFY(!Teil<QCheckBox>("CheckBox1")->isChecked());
        VokabelBereit();
        QCOMPARE(Vokabel()->selectedText(), QStringLiteral("entrer"));
        // Nothing has been typed or confirmed yet, so the window must draw the card for its start
        // text by itself.
        QCOMPARE(Angezeigt(), Karte(QStringLiteral("entrer")));

        // Showing the window again adds nothing to the caption.
        fenster->hide();
        fenster->show();
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Tormelin - Quendoria 2.0"));
    }

    void aufbau() {
        QCOMPARE(fenster->centralWidget()->size(), QSize(414, 383));
        // The size of the card in pixels, 379 by 265. The file size in `exportSchreibtKarte` and
        // the columns compared in `druckenOhneDrucker` follow from it.
        QCOMPARE(Teil<QWidget>("PaintBox1")->geometry(), QRect(14, 56, 379, 265));
        QCOMPARE(fenster->pos(), QPoint(250, 153));

        QList<QString> reihenfolge;
        QWidget* teil = Teil<QWidget>("Button1");
        // The focus chain is a ring, so the walk starts at "Button1" and ends on reaching it
        // again. The condition has to stand at the end, as it would be met at once at the start.
        do {
            // The chain also holds widgets that Tab passes over, such as labels and the
            // containers; these are left out of the list.
            if (teil->focusPolicy() & Qt::TabFocus) {
                reihenfolge.append(teil->objectName());
            }
            teil = teil->nextInFocusChain();
        } while (teil != Teil<QWidget>("Button1"));
        QCOMPARE(reihenfolge,
                 (QList<QString>{QStringLiteral("Button1"), QStringLiteral("Vokabel"),
                                 QStringLiteral("Button2"), QStringLiteral("Button3"),
                                 QStringLiteral("Button4"), QStringLiteral("CheckBox2"),
                                 QStringLiteral("CheckBox1")}));
    }

    void festeGroesse() {
        const QSize groesse = fenster->size();
        QCOMPARE(fenster->minimumSize(), groesse);
        QCOMPARE(fenster->maximumSize(), groesse);
        // A resize beyond the maximum is cut back to it. With minimum and maximum equal, the size
        // cannot change in either direction.
        fenster->resize(groesse + QSize(100, 100));
        QCOMPARE(fenster->size(), groesse);
        QVERIFY(!(fenster->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(fenster->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(fenster->windowFlags() & Qt::WindowCloseButtonHint);
    }

    void menue() {
        // Flattens a menu into one list of texts: the caption or "-" for a separator, followed by
        // the shortcut if there is one. A single comparison then covers order, captions,
        // separators and keys.
        const auto titel = [](const QList<QAction*>& eintraege) {
            QList<QString> texte;
            for (QAction* eintrag : eintraege) {
                texte.append(eintrag->isSeparator() ? QStringLiteral("-") : eintrag->text());
                if (!eintrag->shortcut().isEmpty()) {
                    // QKeySequence::toString uses the portable form by default, so the expected
                    // texts say "Ctrl" in any language of the desktop.
                    texte.append(QStringLiteral("Tastenkürzel ") + eintrag->shortcut().toString());
                }
            }
            return texte;
        };
        const auto* leiste = fenster->menuBar();
        QCOMPARE(titel(leiste->actions()),
                 (QList<QString>{QStringLiteral("&Vokabelkarte"), QStringLiteral("&Zeitform"),
                                 QStringLiteral("&Hilfe")}));
        // Ties the caption in the bar to the object name of its menu, which the other tests use to
        // find it.
        QCOMPARE(leiste->actions().at(0)->menu(), Teil<QMenu>("Vokabelkarte1"));
        QCOMPARE(leiste->actions().at(1)->menu(), Teil<QMenu>("Zeitform1"));
        QCOMPARE(leiste->actions().at(2)->menu(), Teil<QMenu>("N3"));
        const auto karte = Teil<QMenu>("Vokabelkarte1")->actions();
        QCOMPARE(
            titel(karte),
            (QList<QString>{QStringLiteral("&Liste öffnen…"), QStringLiteral("Tastenkürzel Ctrl+O"),
                            QStringLiteral("Ü&bersetzung nachschlagen…"),
                            QStringLiteral("Tastenkürzel Ctrl+T"), QStringLiteral("-"),
                            QStringLiteral("&Exportieren"), QStringLiteral("Tastenkürzel Ctrl+S"),
                            QStringLiteral("-"), QStringLiteral("&Drucken"),
                            QStringLiteral("Tastenkürzel Ctrl+P"), QStringLiteral("&Anhören"),
                            QStringLiteral("Tastenkürzel Ctrl+H"), QStringLiteral("-"),
                            QStringLiteral("&Beenden"), QStringLiteral("Tastenkürzel Ctrl+Q")}));
        // The positions count actions and include the separators, unlike those in the flattened
        // list above. The separators stand at 2, 4 and 7, which is why "Neu1" is 3, "Drucken1" is
        // 5 and "Beenden1" is 8.
        QCOMPARE(karte.at(0)->objectName(), QStringLiteral("ListeOeffnen1"));
        QCOMPARE(karte.at(1)->objectName(), QStringLiteral("UebersetzungNachschlagen1"));
        QCOMPARE(karte.at(3)->objectName(), QStringLiteral("Neu1"));
        QCOMPARE(karte.at(5)->objectName(), QStringLiteral("Drucken1"));
        QCOMPARE(karte.at(6)->objectName(), QStringLiteral("Anhoeren1"));
        QCOMPARE(karte.at(8)->objectName(), QStringLiteral("Beenden1"));
        const auto hilfe = Teil<QMenu>("N3")->actions();
        QCOMPARE(titel(hilfe),
                 (QList<QString>{QStringLiteral("&Kurzanleitung"),
                                 QStringLiteral("Tastenkürzel F1"), QStringLiteral("&Info")}));
        QCOMPARE(hilfe.at(0)->objectName(), QStringLiteral("Kurzanleitung1"));
        QCOMPARE(hilfe.at(1)->objectName(), QStringLiteral("Infos1"));
    }

    // With the installed dictionary: Strg+T offers the senses below the edit
    // field, and the chosen one replaces the translation behind the verb.
    void uebersetzungNachschlagen_data() {
        QTest::addColumn<QString>("eingabe");
        // The position of the chosen entry in the menu, from 0; -1 leaves the menu with Escape.
        QTest::addColumn<int>("wahl");
        QTest::addColumn<QString>("ergebnis");
        const auto zeile = [](const char* name, const char* eingabe, int wahl,
                              const char* ergebnis) {
            QTest::newRow(name) << QString::fromUtf8(eingabe) << wahl
                                << QString::fromUtf8(ergebnis);
        };
        zeile("erste Wahl", "entrer", 0, "entrer eintreten");
        zeile("eine Bedeutung", "entrer", 1,
              "entrer eintreten, hereinkommen, hineinkommen, durchdringen, eindringen");
        // The capital in "Laver" must survive: the choice replaces what stands behind the verb and
        // does not rewrite the verb.
        zeile("ersetzt die Übersetzung", "Laver spülen", 0, "Laver waschen");
        zeile("reflexiv", "se laver", 0, "se laver waschen");
        // After a semicolon the translation follows directly, without the space that the other
        // rows have.
        zeile("Verbphrase", "avoir peur;", 0, "avoir peur;fürchten");
        zeile("abgebrochen", "entrer eintreten", -1, "entrer eintreten");
    }

    void uebersetzungNachschlagen() {
        QFETCH(QString, eingabe);
        QFETCH(int, wahl);
        QFETCH(QString, ergebnis);
        // Puts a card on screen that belongs to none of the inputs. With the start card for
        // "entrer" still showing, a menu that wrongly drew the card at once could go unnoticed in
        // the rows for "entrer".
        Zeichne(u"manger"_s);
        const QImage vorher = Angezeigt();
        Eingabe(eingabe);
        QStringList angeboten;
        QTimer wache;
        wache.setInterval(5);
        connect(&wache, &QTimer::timeout, &wache, [&] {
            // A popup menu is not a modal widget, so `BeiModal` would not see it; this watch asks
            // for the active popup instead.
            auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A filled `angeboten` means that the menu was already answered, so a further tick
            // must not press keys again.
            if (!menue || !angeboten.isEmpty()) {
                return;
            }
            for (const QAction* eintrag : menue->actions()) {
                angeboten.append(eintrag->text());
            }
            // The menu opens with no entry marked, so the first press marks entry 0. That makes
            // `wahl` + 1 presses: one for 0, two for 1, none for -1.
            for (int i = 0; i <= wahl; ++i) {
                QTest::keyClick(menue, Qt::Key_Down);
            }
            QTest::keyClick(menue, wahl < 0 ? Qt::Key_Escape : Qt::Key_Return);
        });
        wache.start();
        // The call comes back after the menu has closed, because the menu runs its own event loop.
        // The checks below can therefore read the final text at once.
        QTest::keyClick(Vokabel(), Qt::Key_T, Qt::ControlModifier);
        // Empty when no menu opened at all, for instance because the dictionary is not installed.
        QVERIFY(!angeboten.isEmpty());
        QCOMPARE(Vokabel()->text(), ergebnis);
        // Nothing is drawn before Enter.
        QCOMPARE(Angezeigt(), vorher);
    }

    void enterZeichnet_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("taste");
        QTest::addColumn<Qt::KeyboardModifiers>("umschalter");

        QTest::newRow("Akzent und Zusatz")
            << QStringLiteral("écouter hören") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("Umschalt+Enter") << QStringLiteral("finir") << int(Qt::Key_Return)
                                        << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Strg+Enter") << QStringLiteral("partir") << int(Qt::Key_Return)
                                    << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Enter im Ziffernblock") << QStringLiteral("vendre") << int(Qt::Key_Enter)
                                               << Qt::KeyboardModifiers(Qt::KeypadModifier);
        // The double space and the one at the end have to reach the card and stay in the edit
        // field; nothing may be trimmed.
        QTest::newRow("Leerzeichen bleiben") << QStringLiteral("Entrer  dans la maison ")
                                             << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("reflexiv mit typografischem Apostroph")
            << QStringLiteral("S’en aller weggehen") << int(Qt::Key_Return)
            << Qt::KeyboardModifiers();
    }

    void enterZeichnet() {
        QFETCH(QString, eingabe);
        QFETCH(int, taste);
        QFETCH(Qt::KeyboardModifiers, umschalter);

        Eingabe(eingabe);
        // Makes sure that the typed text arrived whole, so a difference in the card below cannot
        // come from the typing.
        QCOMPARE(Vokabel()->text(), eingabe);
        QTest::keyClick(Vokabel(), Qt::Key(taste), umschalter);
        QCOMPARE(Angezeigt(), Karte(eingabe));
        QCOMPARE(Vokabel()->text(), eingabe);
    }

    // Some systems write "ê" as "e" and a combining circumflex. Typed or
    // pasted so, the input draws the card of the composed text, which the
    // edit field then holds, without asking which verb was meant.
    void zerlegteAkzente_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("zusammengesetzt");
        // The typed text has ten UTF-16 units and the composed one nine, since "e" and U+0302
        // become a single "ê". Both look the same on screen, so the escapes are needed to keep
        // them apart in the source.
        QTest::newRow("être") << u"e\u0302tre sein"_s << u"être sein"_s;
        QTest::newRow("préférer") << u"pre\u0301fe\u0301rer"_s << u"préférer"_s;
        QTest::newRow("reflexiv") << u"se re\u0301veiller aufwachen"_s
                                  << u"se réveiller aufwachen"_s;
        QTest::newRow("Verbphrase")
            << u"penser a\u0300;an etwas denken"_s << u"penser à;an etwas denken"_s;
    }

    void zerlegteAkzente() {
        QFETCH(QString, eingabe);
        QFETCH(QString, zusammengesetzt);
        Eingabe(eingabe);
        // Before Enter the field still holds the text in its decomposed form; composing it is part
        // of drawing.
        QCOMPARE(Vokabel()->text(), eingabe);
        QStringList meldungen;
        BeiModal([&] { QTest::keyClick(Vokabel(), Qt::Key_Return); },
                 [&](QWidget* modal) {
                     // No box is expected, but one that opens is noted and left with Escape. The
                     // test then fails at the comparison below instead of waiting for an answer.
                     if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                         meldungen.append(box->text());
                         QTest::keyClick(box, Qt::Key_Escape);
                     }
                 });
        QCOMPARE(meldungen, QStringList());
        QCOMPARE(Angezeigt(), Karte(zusammengesetzt));
        QCOMPARE(Vokabel()->text(), zusammengesetzt);
    }

    void zeichnenKnopf() {
        Eingabe(QStringLiteral("être"));
        QTest::mouseClick(Teil<QPushButton>("Button2"), Qt::LeftButton);
        QCOMPARE(Angezeigt(), Karte(QStringLiteral("être")));
    }

    // Only the verb is lower-cased; the German behind it keeps its capitals.
    void uebersetzungWieGetippt() {
        Zeichne(QStringLiteral("AVOIR peur Angst haben"));
        // `Karte` would pass the text through the same splitting as the program. Here the verb is
        // conjugated in lower case by itself and the rest is set as typed, so the expected card
        // does not depend on that splitting.
        auto daten = Konjugiere("avoir", false);
        daten->Zusatz = "peur Angst haben";
        QImage erwartet;
        karte::Zeichne(erwartet, *daten);
        QCOMPARE(Angezeigt(), erwartet.convertToFormat(QImage::Format_RGB32));
    }

    void fokusNachJederAktion_data() {
        QTest::addColumn<QString>("aktion");
        // The name of the row is also its value, and the test picks its branch by it. A name added
        // here without a branch of its own would end in the last one, which opens the file dialog
        // of the list.
        for (const char* aktion : {"Zeichnen", "Enter", "Ablehnung", "Export", "Export abgebrochen",
                                   "Drucken ohne Drucker", "Zeitform", "Konsonantisches H",
                                   "Kurzanleitung", "Info", "Liste öffnen abgebrochen"}) {
            QTest::newRow(aktion) << QString::fromUtf8(aktion);
        }
    }

    // Wherever the focus was, after each action the next entry can be typed
    // at once: no key can reach a button and export by accident.
    void fokusNachJederAktion() {
        QFETCH(QString, aktion);
        QTemporaryDir ordner;
        // setText leaves nothing selected, so a selection found at the end was made by the action.
        // "xyz" is a verb that the program refuses, which the row "Ablehnung" needs.
        Vokabel()->setText(aktion == u"Ablehnung" ? QStringLiteral("xyz")
                                                  : QStringLiteral("finir"));
        // Takes the focus away from the edit field, so that finding it there at the end means
        // something.
        Teil<QPushButton>("Button1")->setFocus();
        if (aktion == u"Zeichnen") {
            QTest::mouseClick(Teil<QPushButton>("Button2"), Qt::LeftButton);
        } else if (aktion == u"Enter") {
            Vokabel()->setFocus();
            // In this row the focus is in the field from the start, so the selection is what shows
            // that Enter did its work.
            Vokabel()->deselect();
            QTest::keyClick(Vokabel(), Qt::Key_Return);
        } else if (aktion == u"Ablehnung") {
            QVERIFY(FangeMeldung(Befehl("Button2")));
        } else if (aktion.startsWith(u"Export")) {
            // Both export rows come into this branch, and the exact word decides between saving
            // and cancelling. The file must exist in the first case and must not in the second.
            const bool bestaetigen = aktion == u"Export";
            const Export ergebnis = Exportiere(
                Befehl("Button1"), ordner.filePath(QStringLiteral("finir.bmp")), bestaetigen);
            QVERIFY(ergebnis.dialog);
            QCOMPARE(QFile::exists(ordner.filePath(QStringLiteral("finir.bmp"))), bestaetigen);
        } else if (aktion == u"Drucken ohne Drucker") {
            QVERIFY(FangeMeldung(Befehl("Button3")));
        } else if (aktion == u"Zeitform") {
            Teil<QAction>("imparfait")->trigger();
        } else if (aktion == u"Konsonantisches H") {
            QTest::mouseClick(Teil<QCheckBox>("CheckBox1"), Qt::LeftButton);
        } else if (aktion == u"Kurzanleitung") {
            // The key goes to the button, so the shortcut has to work in the whole window and not
            // just in the edit field.
            QTest::keyClick(Teil<QPushButton>("Button1"), Qt::Key_F1);
        } else {
            // The dialog closed as a user would: the info dialog by its close
            // box, the list's file dialog by "Abbrechen".
            BeiModal(Befehl(aktion == u"Info" ? "Infos1" : "ListeOeffnen1"),
                     [](QWidget* modal) { QTimer::singleShot(0, modal, &QWidget::close); });
        }
        // Stands behind all branches, since the expectation is the same for each row.
        VokabelBereit();
    }

    void tastenbefehle_data() {
        QTest::addColumn<QKeySequence>("tasten");
        QTest::addColumn<QString>("wirkung");
        QTest::addColumn<QString>("knopf");
        // `wirkung` selects the check in the test, and `knopf` names the control whose tooltip
        // must mention the key. An empty `knopf` skips the tooltip, as for the access keys of menu
        // entries.
        const auto zeile = [](const char* tasten, const char* wirkung, const char* knopf) {
            QTest::newRow(tasten) << QKeySequence(QString::fromLatin1(tasten))
                                  << QString::fromUtf8(wirkung) << QString::fromUtf8(knopf);
        };
        zeile("Ctrl+S", "Speicherdialog", "Button1");
        zeile("Ctrl+P", "Druckmeldung", "Button3");
        zeile("Ctrl+H", "Anhören", "Button4");
        zeile("F1", "Kurzanleitung", "");
        zeile("Alt+K", "Häkchen", "CheckBox1");
        zeile("Alt+N", "Verneint", "CheckBox2");
        // A sequence of two key presses: Alt+V opens the menu, and E then chooses the entry in it.
        zeile("Alt+V, E", "Speicherdialog", "");
        zeile("Alt+V, D", "Druckmeldung", "");
        zeile("Alt+H, K", "Kurzanleitung", "");
        zeile("Alt+Z, S", "Subjonctif", "");
        zeile("Return", "Karte", "Button2");
    }

    // Each key reaches its command from the edit field, where the focus
    // stays; the tooltip of a control with that command names the key.
    void tastenbefehle() {
        QFETCH(QKeySequence, tasten);
        QFETCH(QString, wirkung);
        QFETCH(QString, knopf);
        // Sets the text without drawing it, so the card still shows the start verb. The row
        // "Return" can then tell a drawn card from one that did not change.
        Vokabel()->setText(QStringLiteral("finir"));
        Vokabel()->setFocus();
        // Presses the keys of the sequence one after the other. It is a function of its own
        // because the helpers for dialogs have to start their watch before the first key.
        const auto druecke = [&] {
            for (int i = 0; i < tasten.count(); ++i) {
                // A menu opened by its access key takes the next key.
                QWidget* ziel = QApplication::activePopupWidget();
                QTest::keyClick(ziel ? ziel : static_cast<QWidget*>(Vokabel()), tasten[i].key(),
                                tasten[i].keyboardModifiers());
                // Waits for the menu before the next key is sent, since that key would otherwise
                // go to the edit field. The last key needs no such wait, because it may close the
                // menu.
                if (i + 1 < tasten.count()) {
                    QTRY_VERIFY(QApplication::activePopupWidget());
                }
            }
        };
        if (wirkung == u"Speicherdialog") {
            // The dialog is cancelled; its opening is all that this row asks for.
            const Export ergebnis = Exportiere(druecke, QString(), false);
            QVERIFY(ergebnis.dialog);
        } else if (wirkung == u"Druckmeldung") {
            const auto meldung = FangeMeldung(druecke);
            QVERIFY(meldung);
            QCOMPARE(meldung->text, QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt."));
        } else if (wirkung == u"Kurzanleitung") {
            druecke();
            auto* anleitung = fenster->findChild<Kurzanleitung*>(QStringLiteral("Kurzanleitung"));
            QVERIFY(anleitung);
            // The page is not modal, so the key press returns at once and the window may take a
            // moment to show.
            QTRY_VERIFY(anleitung->isVisible());
            anleitung->close();
        } else if (wirkung == u"Anhören") {
            druecke();
            QCOMPARE(Teil<QLabel>("Label2")->text(), KeinAudiogeraet);
        } else if (wirkung == u"Subjonctif") {
            druecke();
            QVERIFY(Teil<QAction>("subjonctif")->isChecked());
        } else if (wirkung == u"Häkchen" || wirkung == u"Verneint") {
            druecke();
            // The access key clicks the box as the mouse would, animated.
            QTRY_VERIFY(
                Teil<QCheckBox>(wirkung == u"Verneint" ? "CheckBox2" : "CheckBox1")->isChecked());
        } else {
            druecke();
            QCOMPARE(Angezeigt(), Karte(QStringLiteral("finir")));
        }
        // Applies to all rows, also to those where a dialog, a menu or the page had the keyboard
        // in between.
        QCOMPARE(fenster->focusWidget(), Vokabel());
        if (!knopf.isEmpty()) {
            // Turns the portable name into the one in the tooltip: "Ctrl+S" becomes "Strg+S" and
            // is looked for as "(Strg+S)", "Return" becomes "(Enter)", and "Alt+K" stays as it is.
            // The brackets keep a short name such as "F1" from matching in the middle of another
            // word.
            const QString taste = QKeySequence(tasten[0])
                                      .toString(QKeySequence::PortableText)
                                      .replace(u"Ctrl"_s, u"Strg"_s)
                                      .replace(u"Return"_s, u"Enter"_s);
            QVERIFY2(Teil<QWidget>(knopf.toLatin1())->toolTip().contains(u'(' + taste + u')'),
                     qPrintable(Teil<QWidget>(knopf.toLatin1())->toolTip()));
        }
    }

    // F1 opens one page that covers what the window does; the window stays
    // usable beside it and keeps the keyboard.
    void kurzanleitung() {
        QTest::keyClick(Vokabel(), Qt::Key_F1);
        // Found as a child of the main window under its object name, so it must be created with
        // both.
        auto* anleitung = fenster->findChild<Kurzanleitung*>(QStringLiteral("Kurzanleitung"));
        QVERIFY(anleitung);
        QTRY_VERIFY(anleitung->isVisible());
        QCOMPARE(anleitung->windowTitle(), QStringLiteral("Kurzanleitung"));
        QVERIFY(!anleitung->isModal());
        QCOMPARE(QApplication::activeWindow(), fenster);
        VokabelBereit();
        // The plain text carries no markup, so a topic is found even where part of it is
        // formatted.
        const QString text =
            anleitung->findChild<QTextBrowser*>(QStringLiteral("Text"))->toPlainText();
        for (const char* thema :
             {"Übersetzung", "se laver", "zweite Spalte", "grüne Kreis", "Konsonantisches H",
              "Exportieren", "PNG", "Drucken", "Liste öffnen…", "acht Karten", "Anki", "Strg+S",
              "Alt+Z", "Anhören", "Strg+H", "unter der sechsten Person"}) {
            QVERIFY2(text.contains(QString::fromUtf8(thema)), thema);
        }
        // A second F1 brings the same page forward instead of a second one.
        QTest::keyClick(Vokabel(), Qt::Key_F1);
        // Counts the pages among all descendants of the window, hidden ones included, so a second
        // page behind the first would be noticed.
        QCOMPARE(fenster->findChildren<Kurzanleitung*>().size(), 1);
        QTest::keyClick(anleitung, Qt::Key_Escape);
        QTRY_VERIFY(!anleitung->isVisible());
    }

    void tippenAlleinZeichnetNicht() {
        // The picture of the start verb. A card for "finir", or for any part of it, would differ
        // from it.
        const QImage vorher = Angezeigt();
        Eingabe(QStringLiteral("finir"));
        QTest::keyClick(Vokabel(), Qt::Key_Backspace);
        QTest::keyClick(Vokabel(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(Angezeigt(), vorher);
    }

    void schriftfarbe_data() {
        QTest::addColumn<QColor>("fenstertext");
        QTest::addColumn<QColor>("buchstaben");
        QTest::newRow("dunkle Schrift") << QColor(0, 0, 128) << QColor(0, 0, 128);
        // White letters would vanish on the white card, so black is expected in their place; the
        // dark blue of the other row is taken over unchanged.
        QTest::newRow("helle Schrift") << QColor(Qt::white) << QColor(Qt::black);
    }

    // The letters follow the desktop's text colour unless it would vanish
    // on the card's white ground.
    void schriftfarbe() {
        QFETCH(QColor, fenstertext);
        QFETCH(QColor, buchstaben);
        QPalette palette = fenster->palette();
        palette.setColor(QPalette::WindowText, fenstertext);
        fenster->setPalette(palette);
        // The new palette does not have to act by itself. Enter draws the card again, and that is
        // when the colour is read.
        QTest::keyClick(Vokabel(), Qt::Key_Return);

        const auto daten = Konjugiere("entrer", false);
        QImage erwartet;
        // Drawn here and not by `Karte`, which does not pass a text colour.
        karte::Zeichne(erwartet, *daten, buchstaben);
        QCOMPARE(Angezeigt(), erwartet.convertToFormat(QImage::Format_RGB32));
    }

    void haekchenWirktErstBeimZeichnen() {
        Eingabe(QStringLiteral("habiter"));
        QTest::keyClick(Vokabel(), Qt::Key_Return);
        const QImage elidiert = Angezeigt();
        QCOMPARE(elidiert, Karte(QStringLiteral("habiter"), false));

        QTest::mouseClick(Teil<QCheckBox>("CheckBox1"), Qt::LeftButton);
        QVERIFY(Teil<QCheckBox>("CheckBox1")->isChecked());
        // The tick alone must leave the card as it is; the next Enter applies it.
        QCOMPARE(Angezeigt(), elidiert);

        QTest::keyClick(Vokabel(), Qt::Key_Return);
        QCOMPARE(Angezeigt(), Karte(QStringLiteral("habiter"), true));
        // Makes sure that the two settings give different cards for this verb. Otherwise the
        // comparisons above could pass with the check box ignored.
        QVERIFY(Angezeigt() != elidiert);
    }

    // "Verneint" stands with "Konsonantisches H" in its panel, which keeps
    // its place, and counts from the next card on, in the chosen tense; the
    // export's name says it.
    void verneintWirktErstBeimZeichnen() {
        auto* verneint = Teil<QCheckBox>("CheckBox2");
        auto* haekchen = Teil<QCheckBox>("CheckBox1");
        // Compared by the parent widget and then by the position in the central widget, so that
        // the new box can neither move to another panel nor push its neighbour aside.
        QCOMPARE(verneint->parentWidget(), haekchen->parentWidget());
        QCOMPARE(haekchen->mapTo(fenster->centralWidget(), QPoint(0, 0)), QPoint(280, 357));
        QCOMPARE(verneint->text(), u"Ver&neint"_s);
        QVERIFY(!verneint->isChecked());

        // A tense other than the present, so that the test also covers the two settings working
        // together.
        Teil<QAction>("passe-compose")->trigger();
        Zeichne(u"aimer lieben"_s);
        const QImage bejaht = Angezeigt();
        QCOMPARE(bejaht, Karte(u"aimer lieben"_s, false, Zeitform::PasseCompose));
        QTest::mouseClick(verneint, Qt::LeftButton);
        QVERIFY(verneint->isChecked());
        QCOMPARE(Angezeigt(), bejaht);
        QCOMPARE(fenster->focusWidget(), Vokabel());

        QTest::keyClick(Vokabel(), Qt::Key_Return);
        QCOMPARE(Angezeigt(), Karte(u"aimer lieben"_s, false, Zeitform::PasseCompose, true));
        QVERIFY(Angezeigt() != bejaht);
        // Cancelled, as only the proposed name is of interest. It is expected to hold the tense
        // and the negation in one pair of brackets.
        const Export ergebnis = Exportiere(Befehl("Button1"), QString(), false);
        QVERIFY(ergebnis.dialog);
        QCOMPARE(ergebnis.dialog->name, u"aimer lieben (Passé composé, verneint).bmp"_s);
    }

    // A verb known only with accents: the question, answered through its
    // buttons or keys. An empty `frage` means no question may open.
    void rueckfrage_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QStringList>("knoepfe");
        QTest::addColumn<QString>("antwort"); // a button's name, else Enter or Escape
        QTest::addColumn<QString>("gezeichnet");

        const QStringList janein{u"&Ja"_s, u"&Nein"_s};
        // Two known verbs differ from "pecher" in the accent alone, so the box has a button for
        // each of them and "Nein" as the third.
        const QStringList zwei{u"pécher"_s, u"pêcher"_s, u"&Nein"_s};
        QTest::newRow("Ja") << u"etre sein"_s << u"Meinten Sie „être“?"_s << janein << u"Ja"_s
                            << u"être sein"_s;
        QTest::newRow("Nein") << u"ecouter Musik hören"_s << u"Meinten Sie „écouter“?"_s << janein
                              << u"Nein"_s << u"ecouter Musik hören"_s;
        // The accepted suggestion replaces the verb as the question spells it, so the capitals are
        // gone.
        QTest::newRow("Enter sagt Ja") << u"REFLECHIR"_s << u"Meinten Sie „réfléchir“?"_s << janein
                                       << u"Enter"_s << u"réfléchir"_s;
        QTest::newRow("Escape sagt Nein")
            << u"etre"_s << u"Meinten Sie „être“?"_s << janein << u"Escape"_s << u"etre"_s;
        // Here the question is in lower case, but the "Se" in front of the verb is kept as typed;
        // the suggestion replaces just the verb.
        QTest::newRow("reflexiv") << u"Se reveiller aufwachen"_s << u"Meinten Sie „se réveiller“?"_s
                                  << janein << u"Ja"_s << u"Se réveiller aufwachen"_s;
        // "Vorschlag2" is the object name of the button for the second suggestion. Its caption is
        // the verb itself.
        QTest::newRow("zweiter von zweien")
            << u"pecher fischen"_s << u"Meinten Sie „pécher“ oder „pêcher“?"_s << zwei
            << u"Vorschlag2"_s << u"pêcher fischen"_s;
        QTest::newRow("keiner von zweien")
            << u"pecher"_s << u"Meinten Sie „pécher“ oder „pêcher“?"_s << zwei << u"Nein"_s
            << u"pecher"_s;
        QTest::newRow("Tippfehler") << u"recevoire empfangen"_s << u"Meinten Sie „recevoir“?"_s
                                    << janein << u"Ja"_s << u"recevoir empfangen"_s;
        QTest::newRow("Buchstabe fehlt")
            << u"prendr"_s << u"Meinten Sie „prendre“?"_s << janein << u"Ja"_s << u"prendre"_s;
        // More near verbs than a question could offer: no box opens, the verb is drawn as typed,
        // and the line below the card names them, as `hinweiszeile` checks.
        QTest::newRow("mehrere nahe Verben")
            << u"aler"_s << QString() << QStringList() << QString() << u"aler"_s;
        QTest::newRow("bekanntes Verb")
            << u"écouter"_s << QString() << QStringList() << QString() << u"écouter"_s;
        QTest::newRow("neues Verb")
            << u"googler"_s << QString() << QStringList() << QString() << u"googler"_s;
    }

    void rueckfrage() {
        QFETCH(QString, eingabe);
        QFETCH(QString, frage);
        QFETCH(QStringList, knoepfe);
        QFETCH(QString, antwort);
        QFETCH(QString, gezeichnet);

        Eingabe(eingabe);
        // Recorded first and compared once the box is answered, so that a
        // wrong question cannot leave it open.
        std::optional<QStringList> gefragt;
        BeiModal([&] { QTest::keyClick(Vokabel(), Qt::Key_Return); },
                 [&](QWidget* modal) {
                     auto* box = qobject_cast<QMessageBox*>(modal);
                     // A tick that still sees the answered box, or a window of another kind, does
                     // nothing. The box is thus recorded and answered once.
                     if (!box || gefragt) {
                         return;
                     }
                     // Title, text and the captions of the buttons go into one list. For "etre
                     // sein" it reads "Tormelin", "Meinten Sie „être“?", "&Ja", "&Nein", and it is
                     // compared as a whole further down.
                     gefragt = QStringList{box->windowTitle(), box->text()};
                     for (auto* knopf : box->buttons()) {
                         gefragt->append(knopf->text());
                     }
                     // `antwort` is taken as an object name first. "Enter" and "Escape" belong to
                     // no button, so they come out as null here and are sent as keys.
                     auto* knopf = box->findChild<QPushButton*>(antwort);
                     if (knopf) {
                         knopf->click();
                     } else {
                         QTest::keyClick(box,
                                         antwort == u"Enter"_s ? Qt::Key_Return : Qt::Key_Escape);
                     }
                 });
        // In the rows without a question the handler must not have seen any box at all.
        if (frage.isEmpty()) {
            QVERIFY(!gefragt);
        } else {
            QVERIFY(gefragt);
            QCOMPARE(*gefragt, QStringList({u"Tormelin"_s, frage}) + knoepfe);
        }
        // The edit field takes over the accepted suggestion and keeps the typed text after a
        // refusal. In both cases the card is drawn from what the field now holds.
        QCOMPARE(Vokabel()->text(), gezeichnet);
        QCOMPARE(Angezeigt(), Karte(gezeichnet));
        VokabelBereit();
    }

    // A card conjugated by analogy says so in the line below it, in every
    // tense, with as many near verbs as the line holds and all of them in its
    // tooltip; a known verb's card has no such line.
    void hinweiszeile_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("zeitform");
        QTest::addColumn<QString>("ganz");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("Tippfehler")
            << u"recevoire empfangen"_s << u"praesens"_s
            << u"Unbekanntes Verb, konjugiert wie „cuire“ – gemeint ist wohl „recevoir“?"_s
            << u"Unbekanntes Verb, konjugiert wie „cuire“ – gemeint ist wohl „recevoir“?"_s;
        // The full sentence names eight verbs and is too long for the line. The shown one keeps
        // the first and the last, with "…" for those between, and the tooltip holds the rest.
        QTest::newRow("mehrere nahe Verben")
            << u"aler gehen"_s << u"passe-compose"_s
            << u"Unbekanntes Verb, konjugiert wie „cabaler“ – ähnlich: „aller“, „axer“, „caler“, "
               u"„haler“, „hâler“, „râler“, „saler“ oder „taler“"_s
            << u"Unbekanntes Verb, konjugiert wie „cabaler“ – ähnlich: „aller“, … oder „taler“"_s;
        QTest::newRow("ohne nahe Verben")
            << u"googler"_s << u"imparfait"_s << u"Unbekanntes Verb, konjugiert wie „bigler“"_s
            << u"Unbekanntes Verb, konjugiert wie „bigler“"_s;
        QTest::newRow("bekannt") << u"entrer eintreten"_s << u"passe-compose"_s << QString()
                                 << QString();
    }

    void hinweiszeile() {
        QFETCH(QString, eingabe);
        QFETCH(QString, zeitform);
        QFETCH(QString, ganz);
        QFETCH(QString, gezeigt);
        // The object name of a menu entry is also the name that `ZeitformNamens` reads, so the one
        // column serves to choose the tense and to draw the expected card.
        Teil<QAction>(zeitform.toLatin1())->trigger();
        Eingabe(eingabe);
        // "Meinten Sie …?" is answered "Nein": the verb is drawn as typed.
        BeiModal([&] { QTest::keyClick(Vokabel(), Qt::Key_Return); },
                 [](QWidget* modal) {
                     if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                         box->findChild<QPushButton*>(u"Nein"_s)->click();
                     }
                 });
        QCOMPARE(Angezeigt(), Karte(eingabe, false, *ZeitformNamens(zeitform.toStdString())));
        auto* zeile = Teil<QLabel>("Label2");
        QCOMPARE(zeile->text(), gezeigt);
        // A tooltip is set just where the line had to be shortened; if the line shows everything,
        // the tooltip must be empty.
        QCOMPARE(zeile->toolTip(), gezeigt == ganz ? QString() : ganz);
        // Measured in the font of the label against its inner width, so the shortened text must
        // really fit and not be cut off at the edge.
        QVERIFY2(zeile->fontMetrics().horizontalAdvance(gezeigt) <= zeile->contentsRect().width(),
                 qPrintable(gezeigt));
    }

    // The line stays while its card shows, behind a refused verb too, and
    // comes back after a message below the card; the next known card ends it.
    void hinweiszeileBleibtBeiDerKarte() {
        // "googler" has no near verbs, so it is drawn without a question and Enter does not block
        // here.
        Zeichne(u"googler"_s);
        auto* zeile = Teil<QLabel>("Label2");
        const QString hinweis = u"Unbekanntes Verb, konjugiert wie „bigler“"_s;
        QCOMPARE(zeile->text(), hinweis);

        Eingabe(u"xyz"_s);
        QVERIFY(FangeMeldung([&] { QTest::keyClick(Vokabel(), Qt::Key_Return); }));
        QCOMPARE(zeile->text(), hinweis);

        // No printer: the error box, and the line as it was.
        QVERIFY(FangeMeldung(Befehl("Button3")));
        QCOMPARE(zeile->text(), hinweis);

        // No audio device: a message for a few seconds, then the line again.
        QVERIFY(!FangeMeldung(Befehl("Button4")));
        QCOMPARE(zeile->text(), KeinAudiogeraet);
        // The message goes away by a timer of the program, so the check is repeated for up to ten
        // seconds while events are processed.
        QTRY_COMPARE_WITH_TIMEOUT(zeile->text(), hinweis, 10000);

        Zeichne(u"finir"_s);
        // An empty line is the proof here: a known verb has no hint, and the old one must not be
        // left standing.
        QCOMPARE(zeile->text(), QString());
    }

    // The menu "Zeitform" ticks one tense at a time, the present at start,
    // and the choice draws from the next card on; the window names it at
    // once above the card.
    void zeitformWirktErstBeimZeichnen() {
        auto* praesens = Teil<QAction>("praesens");
        auto* passeCompose = Teil<QAction>("passe-compose");
        QVERIFY(praesens->isChecked());
        QCOMPARE(Teil<QLabel>("Label1")->text(), QStringLiteral("Zeitform: Präsens"));
        Zeichne(QStringLiteral("se laver sich waschen"));
        const QImage vorher = Angezeigt();

        passeCompose->trigger();
        QVERIFY(passeCompose->isChecked());
        // The entries exclude each other, so ticking one has to clear the other.
        QVERIFY(!praesens->isChecked());
        QCOMPARE(Angezeigt(), vorher);
        QCOMPARE(Teil<QLabel>("Label1")->text(), QStringLiteral("Zeitform: Passé composé"));

        QTest::keyClick(Vokabel(), Qt::Key_Return);
        QCOMPARE(Angezeigt(),
                 Karte(QStringLiteral("se laver sich waschen"), false, Zeitform::PasseCompose));
    }

    // The menu is flat: the groups of the tense table in their order
    // (Indicatif, Subjonctif, Conditionnel, Impératif, the periphrastic
    // tenses), a line between two groups, each tense once.
    void zeitformGruppen() {
        const auto eintraege = Teil<QMenu>("Zeitform1")->actions();
        QStringList namen;
        // The group of the last tense seen, empty before the first one. `trenner` says whether a
        // separator stood since then.
        std::optional<Zeitgruppe> vorige;
        bool trenner = false;
        for (const QAction* eintrag : eintraege) {
            if (eintrag->isSeparator()) {
                // Rejects a separator at the very start and two in a row. One at the very end gets
                // through here but would upset the count of entries below.
                QVERIFY2(vorige && !trenner, "a line only between two groups");
                trenner = true;
                continue;
            }
            const auto zeit = ZeitformNamens(eintrag->objectName().toStdString());
            QVERIFY2(zeit, qPrintable(eintrag->objectName()));
            const Zeitgruppe gruppe = AngabeZu(*zeit).Gruppe;
            if (vorige) {
                // A separator must stand exactly where the group changes: one within a group fails
                // just as a missing one between two groups does.
                QCOMPARE(trenner, gruppe != *vorige);
                // The groups may only go up in the order of their enum, so a group that has ended
                // cannot turn up again later.
                QVERIFY(gruppe >= *vorige);
            }
            vorige = gruppe;
            trenner = false;
            namen << eintrag->objectName();
        }
        // Each name in the list was recognised as a tense above. If there are as many names as
        // tenses, before and after removing duplicates, none is missing and none appears twice.
        QCOMPARE(namen.size(), qsizetype(Zeitformen.size()));
        namen.removeDuplicates();
        QCOMPARE(namen.size(), qsizetype(Zeitformen.size()));
        // The tenses and the four separators between the five groups.
        QCOMPARE(eintraege.size(), qsizetype(Zeitformen.size()) + 4);
        QCOMPARE(namen.first(), u"praesens"_s);
        QCOMPARE(namen.last(), u"passe-recent"_s);
    }

    // Each tense has its letter in the open menu, a different one for each
    // and one of its name, and the caption is the name that the card shows.
    // The letters of the first nine tenses stay as they were.
    void zeitformBuchstaben() {
        // One letter for each of the first nine tenses, at the position given by the value of the
        // tense in its enum.
        const QString frueher = u"PCIQFUOSM"_s;
        QString gesehen;
        for (QAction* eintrag : Teil<QMenu>("Zeitform1")->actions()) {
            if (eintrag->isSeparator()) {
                continue;
            }
            const auto zeit = ZeitformNamens(eintrag->objectName().toStdString());
            QVERIFY(zeit);
            QString text = eintrag->text();
            const qsizetype marke = text.indexOf(u'&');
            // An "&" at the very end would mark nothing, so a character has to follow it.
            QVERIFY2(marke >= 0 && marke + 1 < text.size(), qPrintable(text));
            const QChar buchstabe = text[marke + 1];
            // remove() changes `text` itself and returns it, so the letter has to be read before
            // this line. The messages below then print the caption without its mark.
            QCOMPARE(text.remove(marke, 1), QString::fromUtf8(AngabeZu(*zeit).Name));
            QVERIFY2(!gesehen.contains(buchstabe.toUpper()), qPrintable(text));
            gesehen += buchstabe.toUpper();
            const auto stelle = static_cast<qsizetype>(*zeit);
            // The tenses behind the ninth have no earlier letter to keep; for them it is enough
            // that the letter is in the name and not yet taken.
            if (stelle < frueher.size()) {
                QCOMPARE(buchstabe.toUpper(), frueher[stelle]);
            }

            Vokabel()->setFocus();
            QTest::keyClick(Vokabel(), Qt::Key_Z, Qt::AltModifier);
            QTRY_VERIFY(QApplication::activePopupWidget());
            // Tries the letter in the open menu, which shows that it leads to this entry and not
            // to one with a similar name. It is sent as a plain char, so it has to be an ASCII
            // letter.
            QTest::keyClick(QApplication::activePopupWidget(), buchstabe.toLatin1());
            QVERIFY2(eintrag->isChecked(), qPrintable(text));
            // One letter must be enough: if two entries shared it, Qt would just move the mark and
            // leave the menu open.
            QVERIFY(!QApplication::activePopupWidget());
            VokabelBereit();
        }
    }

    // The present says that the verb is not supported; another tense names
    // itself where the verb has forms in the present but none in it.
    void abgelehntesVerb_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("mitKnopf");
        QTest::addColumn<QString>("zeitform");
        QTest::addColumn<QString>("meldung");
        const QString nichtUnterstuetzt = u"Dieses Verb wird von Tormelin nicht unterstützt!"_s;
        QTest::newRow("Enter") << u"xyz"_s << false << u"praesens"_s << nichtUnterstuetzt;
        QTest::newRow("Zeichnen, leeres Feld")
            << QString() << true << u"praesens"_s << nichtUnterstuetzt;
        // A space in front is not trimmed, so the input counts as an unknown verb.
        QTest::newRow("Leerzeichen vorn")
            << u" entrer"_s << false << u"praesens"_s << nichtUnterstuetzt;
        QTest::newRow("unbekannt im Imparfait")
            << u"xyz"_s << false << u"imparfait"_s << nichtUnterstuetzt;
        // "clore" has forms in the present, so the message names the tense. "xyz" in the row above
        // has none there and gets the general text, although the same tense is chosen.
        QTest::newRow("ohne Formen im Imparfait")
            << u"clore"_s << false << u"imparfait"_s
            << u"Dieses Verb hat im Imparfait keine Formen."_s;
        QTest::newRow("ohne Formen im Passé simple")
            << u"clore schließen"_s << true << u"passe-simple"_s
            << u"Dieses Verb hat im Passé simple keine Formen."_s;
    }

    void abgelehntesVerb() {
        QFETCH(QString, eingabe);
        QFETCH(bool, mitKnopf);
        QFETCH(QString, zeitform);
        QFETCH(QString, meldung);
        // Chosen before "écrire" is drawn, so the card to be kept is one in the same tense as the
        // refused verb.
        Teil<QAction>(zeitform.toLatin1())->trigger();
        Eingabe(QStringLiteral("écrire"));
        QTest::keyClick(Vokabel(), Qt::Key_Return);
        const QImage vorher = Angezeigt();

        Eingabe(eingabe);
        const auto gezeigt = FangeMeldung([&] {
            if (mitKnopf) {
                QTest::mouseClick(Teil<QPushButton>("Button2"), Qt::LeftButton);
            } else {
                QTest::keyClick(Vokabel(), Qt::Key_Return);
            }
        });
        QVERIFY(gezeigt);
        QCOMPARE(gezeigt->titel, QStringLiteral("Tormelin"));
        QCOMPARE(gezeigt->text, meldung);
        // A refusal is no program error: the box has no symbol, while the error boxes for files
        // and printers show the critical one.
        QCOMPARE(gezeigt->symbol, QMessageBox::NoIcon);
        QCOMPARE(gezeigt->knoepfe.size(), 1);
        QCOMPARE(Angezeigt(), vorher);
        // The refused text stays in the field, ready to be corrected.
        QCOMPARE(Vokabel()->text(), eingabe);
    }

    void infoOeffnetImmerWieder() {
        Adressbuch adressbuch;
        // Redirects both kinds of address to the local object, so no browser or mail program
        // starts. The handlers are taken back at the end of the test, before the object goes out
        // of scope.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &adressbuch, "oeffne");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &adressbuch, "oeffne");

        // Each opening is closed another way: "OK", Enter, the close box.
        const QList<std::function<void(TForm2*)>> schliessen{
            [](TForm2* info) {
                QTest::mouseClick(test::Teil<QPushButton>(info, QStringLiteral("Button1")),
                                  Qt::LeftButton);
            },
            [](TForm2* info) { QTest::keyClick(info, Qt::Key_Return); },
            [](TForm2* info) { info->close(); },
        };
        for (const auto& schliesse : schliessen) {
            bool gesehen = false;
            QTimer wache;
            wache.setInterval(5);
            // A watch of its own and not `BeiModal`, because it has to stop itself after the first
            // sight of the dialog.
            connect(&wache, &QTimer::timeout, &wache, [&] {
                auto* info = qobject_cast<TForm2*>(QApplication::activeModalWidget());
                if (!info) {
                    return;
                }
                // Stopped before the clicks, which leave the dialog open. Otherwise a later tick
                // could run the whole sequence again and open the addresses twice.
                wache.stop();
                gesehen = true;
                QCOMPARE(info->windowTitle(), QStringLiteral("Info"));
                QCOMPARE(info->pos(), QPoint(282, 114));
                QCOMPARE(info->size(), QSize(341, 206));
                QTest::mouseClick(test::Teil<QLabel>(info, QStringLiteral("Label4")),
                                  Qt::LeftButton);
                QTest::mouseClick(test::Teil<QLabel>(info, QStringLiteral("Label5")),
                                  Qt::LeftButton);
                // Clicked as a counter-check: "Label3" is no link, and the list of opened
                // addresses below leaves no place for one from it.
                QTest::mouseClick(test::Teil<QLabel>(info, QStringLiteral("Label3")),
                                  Qt::LeftButton);
                // No button has the cancel role, so Escape does not close it.
                QTest::keyClick(info, Qt::Key_Escape);
                QVERIFY(info->isVisible());
                schliesse(info);
            });
            wache.start();
            Teil<QAction>("Infos1")->trigger();
            // The trigger comes back when the dialog has closed. If none had opened, the checks in
            // the watch would not have run, and this line notices that.
            QVERIFY(gesehen);
            QVERIFY(!fenster->Form2().isVisible());
            // A dialog moved by the user opens at its own place again.
            fenster->Form2().move(10, 10);
        }
        // Each click opens the address its label shows, whatever the build set.
        const TForm2& info = fenster->Form2();
        const QUrl web(QStringLiteral("https://") +
                       test::Teil<QLabel>(&info, QStringLiteral("Label4"))->text());
        const QUrl mail(QStringLiteral("mailto:") +
                        test::Teil<QLabel>(&info, QStringLiteral("Label5"))->text());
        QList<QUrl> erwartet;
        // Two addresses for each of the three openings, in the order of the clicks: web, mail,
        // web, mail, web, mail.
        for (qsizetype i = 0; i < schliessen.size(); ++i) {
            erwartet << web << mail;
        }
        QCOMPARE(adressbuch.geoeffnet, erwartet);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    }

    void beendenUndSchliessfeld_data() {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Beenden") << QStringLiteral("Beenden");
        QTest::newRow("Strg+Q") << QStringLiteral("Strg+Q");
        QTest::newRow("Schließfeld") << QStringLiteral("Schließfeld");
    }

    // Each ends the event loop at once, with no question asked.
    void beendenUndSchliessfeld() {
        QFETCH(QString, weg);
        if (weg == u"Beenden") {
            // Queued so that it happens inside the event loop started below. Triggered directly,
            // it would come before the loop and have nothing to end.
            QTimer::singleShot(0, Teil<QAction>("Beenden1"), &QAction::trigger);
        } else if (weg == u"Strg+Q") {
            QTimer::singleShot(0, Vokabel(), [this] {
                QTest::keyClick(Vokabel(), Qt::Key_Q, Qt::ControlModifier);
            });
        } else {
            QTimer::singleShot(0, fenster, &QWidget::close);
        }
        // Should the loop not end, this ends it with a failure code; it ends
        // with this test, so it cannot reach a later one.
        QTimer notbremse;
        notbremse.setSingleShot(true);
        // Exit code 1 differs from the 0 expected below, so a loop that had to be stopped this way
        // counts as a failure and does not hang the run.
        connect(&notbremse, &QTimer::timeout, &notbremse, [] { QCoreApplication::exit(1); });
        notbremse.start(10000);
        QCOMPARE(QApplication::exec(), 0);
    }

    void exportDialog_data() {
        QTest::addColumn<QStringList>("eingaben");
        // A null string means that nothing is typed after the last drawing.
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("vorgabe");
        // The tenses ticked before drawing and before the export.
        QTest::addColumn<QByteArray>("zeitVorher");
        QTest::addColumn<QByteArray>("zeitNachher");
        const auto zeile = [](const char* name, const QStringList& eingaben, const QString& getippt,
                              const QString& vorgabe, const char* vorher = "praesens",
                              const char* nachher = "praesens") {
            QTest::newRow(name) << eingaben << getippt << vorgabe << QByteArray(vorher)
                                << QByteArray(nachher);
        };
        // No input at all: the card drawn at start already has a name to offer.
        zeile("Starttext", {}, {}, u"entrer.bmp"_s);
        // The capital and the space at the end stay in the name, so the space stands right before
        // ".bmp".
        zeile("Leerzeichen und Großbuchstaben", {u"Entrer eintreten "_s}, {},
              u"Entrer eintreten .bmp"_s);
        // A slash would separate folders, so it becomes "_".
        zeile("Schrägstrich", {u"aller gehen/fahren"_s}, {}, u"aller gehen_fahren.bmp"_s);
        // A dot in front would make the file hidden on Unix; it becomes "_" too.
        zeile("Punkt am Anfang", {u".parler"_s}, {}, u"_parler.bmp"_s);
        // The second input is refused and its card never drawn, so the name stays that of the
        // first.
        zeile("nach einer Ablehnung", {u"habiter wohnen"_s, u"xyz aufstehen"_s}, {},
              u"habiter wohnen.bmp"_s);
        zeile("getippt, nicht gezeichnet", {u"finir"_s}, u"Partir"_s, u"finir.bmp"_s);
        zeile("Zeitform", {u"aller gehen/fahren"_s}, {},
              u"aller gehen_fahren (Passé composé).bmp"_s, "passe-compose", "passe-compose");
        zeile("Zeitform erst nach dem Zeichnen gewählt", {u"finir"_s}, {}, u"finir.bmp"_s,
              "praesens", "imparfait");
        // The menu is back on the present, but the card was drawn in the Futur simple, and the
        // name goes by the card.
        zeile("danach wieder Präsens", {u"finir"_s}, {}, u"finir (Futur simple).bmp"_s,
              "futur-simple", "praesens");
    }

    // The dialog opens with the text and the tense that drew the card as the
    // name, whatever the edit field and the menu hold now; cancel writes
    // nothing and leaves the card as it is.
    void exportDialog() {
        QFETCH(QStringList, eingaben);
        QFETCH(QString, getippt);
        QFETCH(QString, vorgabe);
        QFETCH(QByteArray, zeitVorher);
        QFETCH(QByteArray, zeitNachher);
        Teil<QAction>(zeitVorher.constData())->trigger();
        for (const QString& eingabe : eingaben) {
            // Catches the box that refuses "xyz aufstehen", which would otherwise block the test.
            // The result is not needed, as other tests check that box.
            FangeMeldung([&] { Zeichne(eingabe); });
        }
        if (!getippt.isNull()) {
            Eingabe(getippt);
        }
        Teil<QAction>(zeitNachher.constData())->trigger();
        QTemporaryDir ordner;

        const Export abbruch =
            Exportiere(Befehl("Button1"), ordner.filePath(QStringLiteral("karte.bmp")), false);
        QVERIFY(abbruch.dialog);
        QCOMPARE(abbruch.dialog->name, vorgabe);
        QCOMPARE(abbruch.dialog->titel, QStringLiteral("Vokabelkarte exportieren"));
        QCOMPARE(abbruch.dialog->filter, (QStringList{QStringLiteral("Bitmap-Dateien (*.bmp)"),
                                                      QStringLiteral("PNG-Bilder (*.png)")}));
        QCOMPARE(abbruch.dialog->endung, QStringLiteral("bmp"));
        QVERIFY(abbruch.dialog->eigenerDialog);
        QVERIFY(!abbruch.meldung);
        // Still in full colour: the reduction to 16 colours belongs to a confirmed BMP export and
        // must not happen when the dialog merely opens.
        QCOMPARE(Bild().format(), QImage::Format_RGB32);
        QVERIFY(QDir(ordner.path()).isEmpty());
    }

    // The save dialog opens where the last save went, in a window made
    // afresh too, as long as the program runs; a cancelled one changes
    // nothing.
    void exportMerktOrdner() {
        QTemporaryDir ordner;
        const QString karten = ordner.filePath(u"karten"_s);
        QVERIFY(QDir().mkpath(karten));
        QVERIFY(Exportiere(Befehl("Button1"), karten + u"/entrer.bmp"_s).dialog);
        // Moves the dialog to another folder and cancels. If this were remembered, the check at
        // the end would find the upper folder.
        QVERIFY(Exportiere(Befehl("Button1"), ordner.path(), false).dialog);

        // Replaces the forms in the middle of the test. The old window must not be used
        // afterwards, so `fenster` is set again before the next command is built.
        Anwendung::Instanz().ErzeugeFormulare();
        fenster = &Anwendung::Instanz().Form1();
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        const Export wieder = Exportiere(Befehl("Button1"), QString(), false);
        QVERIFY(wieder.dialog);
        QCOMPARE(wieder.dialog->ordner, karten);
        QCOMPARE(wieder.dialog->name, u"entrer.bmp"_s);
    }

    void exportSchreibtKarte_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("datei");
        QTest::newRow("Knopf") << QStringLiteral("Button1") << QStringLiteral("entrer.bmp")
                               << QStringLiteral("entrer.bmp");
        // The typed name has no suffix, so the dialog adds its default one.
        QTest::newRow("Menü, Endung ergänzt")
            << QStringLiteral("Neu1") << QStringLiteral("karte") << QStringLiteral("karte.bmp");
    }

    // The file holds the card as shown; from now on the card has 16 colours.
    // A second export asks before it replaces the file.
    void exportSchreibtKarte() {
        QFETCH(QString, befehl);
        QFETCH(QString, name);
        QFETCH(QString, datei);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(datei);
        const QImage vorher = Angezeigt();

        const Export erster = Exportiere(Befehl(befehl.toLatin1()), ordner.filePath(name));
        QVERIFY(erster.dialog);
        QVERIFY(!erster.rueckfrage);
        QVERIFY(!erster.meldung);
        // A BMP with 4 bits per pixel: 379 pixels need 189.5 bytes, and rows are padded to a
        // multiple of four, so 192 bytes. 192 times 265 rows is 50880, and the headers of 14 and
        // 40 bytes and a palette of 16 times 4 bytes add 118, together 50998.
        QCOMPARE(QFileInfo(pfad).size(), 50998);
        QCOMPARE(QImage(pfad).convertToFormat(QImage::Format_RGB32), vorher);
        QCOMPARE(Bild().format(), QImage::Format_Indexed8);
        // The stored image now has a palette, but the window must show the same colours as before.
        QCOMPARE(Angezeigt(), vorher);

        QFile datei1(pfad);
        QVERIFY(datei1.open(QIODevice::ReadOnly));
        const QByteArray bytes = datei1.readAll();
        QVERIFY(datei1.remove());
        // Puts an empty file in place of the first export. The second one then has something to
        // replace, and its bytes cannot be left over from the first. The temporary QFile closes it
        // at the end of the statement.
        QVERIFY(QFile(pfad).open(QIODevice::WriteOnly));
        // Typed but not drawn, so the second dialog must still propose the name of the card on
        // screen.
        Vokabel()->setText(QStringLiteral("Partir"));
        const Export zweiter = Exportiere(Befehl(befehl.toLatin1()), pfad);
        QCOMPARE(zweiter.dialog->name, QStringLiteral("entrer.bmp"));
        QVERIFY(zweiter.rueckfrage);
        QVERIFY(zweiter.rueckfrage->text.contains(datei));
        QVERIFY(!zweiter.meldung);
        QFile datei2(pfad);
        QVERIFY(datei2.open(QIODevice::ReadOnly));
        // The second export starts from the image already reduced to 16 colours and must still
        // give the same bytes.
        QCOMPARE(datei2.readAll(), bytes);
    }

    void exportDateityp_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("datei");
        const QString png = QStringLiteral("PNG-Bilder (*.png)");
        // With an empty name the path handed to `Exportiere` is the folder itself, so the dialog
        // keeps its proposed name. Choosing PNG then has to change the suffix from .bmp to .png.
        QTest::newRow("vorgegebener Name, PNG gewählt")
            << QString() << png << QStringLiteral("entrer.png");
        QTest::newRow("ohne Endung, PNG gewählt")
            << QStringLiteral("karte") << png << QStringLiteral("karte.png");
        QTest::newRow("ohne Endung")
            << QStringLiteral("karte") << QString() << QStringLiteral("karte.bmp");
        // No type is chosen, so the dialog stands on BMP; the suffix in the name outweighs that.
        QTest::newRow("Endung .png")
            << QStringLiteral("entrer.png") << QString() << QStringLiteral("entrer.png");
        QTest::newRow("Endung .PNG groß")
            << QStringLiteral("E.PNG") << QString() << QStringLiteral("E.PNG");
        // The part behind the dot is no file type that the program writes, so it counts as part of
        // the name and ".bmp" is added.
        QTest::newRow("fremde Endung")
            << QStringLiteral("M. Dupont") << QString() << QStringLiteral("M. Dupont.bmp");
    }

    // The file's content follows its name's ending, else the chosen type:
    // the 16-colour BMP, or the PNG that the card tool writes for the card.
    void exportDateityp() {
        QFETCH(QString, name);
        QFETCH(QString, typ);
        QFETCH(QString, datei);
        QTemporaryDir ordner;
        const QImage vorher = Angezeigt();
        const Export ergebnis = Exportiere(Befehl("Neu1"), ordner.filePath(name), true, typ);
        QVERIFY(ergebnis.dialog);
        QVERIFY(!ergebnis.meldung);
        // The comparison covers the whole folder, so a second file under a wrong name would be
        // noticed as well.
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{datei});

        QFile geschrieben(ordner.filePath(datei));
        QVERIFY(geschrieben.open(QIODevice::ReadOnly));
        const QByteArray inhalt = geschrieben.readAll();
        if (datei.endsWith(u".png"_s, Qt::CaseInsensitive)) {
            QImage karte;
            karte::Zeichne(karte, *Konjugiere("entrer", false));
            QCOMPARE(inhalt, ausgabe::PngDaten(karte));
            // A PNG keeps the colours as drawn, so unlike a BMP export it leaves the stored image
            // in RGB32.
            QCOMPARE(Bild().format(), QImage::Format_RGB32);
        } else {
            // The first two bytes of any BMP file; the size is worked out in
            // `exportSchreibtKarte`.
            QVERIFY(inhalt.startsWith("BM"));
            QCOMPARE(inhalt.size(), 50998);
        }
        // Reads the written file back, so the content has to be the card itself in both file
        // types.
        QCOMPARE(QImage::fromData(inhalt).convertToFormat(QImage::Format_RGB32), vorher);
    }

    void exportNurInVorhandenenOrdner_data() {
        QTest::addColumn<bool>("dateiStattOrdner");
        QTest::newRow("Ordner fehlt") << false;
        QTest::newRow("Datei statt Ordner") << true;
    }

    // Qt's own dialog would accept these; the export's dialog says why not
    // and stays open.
    void exportNurInVorhandenenOrdner() {
        QFETCH(bool, dateiStattOrdner);
        QTemporaryDir ordner;
        const QString unterordner = ordner.filePath(QStringLiteral("karten"));
        if (dateiStattOrdner) {
            // Creates an empty file with the name that the path below uses as a folder.
            QVERIFY(QFile(unterordner).open(QIODevice::WriteOnly));
        }
        const Export versuch =
            Exportiere(Befehl("Button1"), unterordner + QStringLiteral("/entrer.bmp"));
        QVERIFY(versuch.dialog);
        QVERIFY(versuch.rueckfrage);
        // The same message serves both rows, since a file in that place is no folder either.
        // `Exportiere` closes it, finds the dialog still open and cancels it, which ends the
        // command.
        QCOMPARE(versuch.rueckfrage->text,
                 QStringLiteral("Der Ordner %1 existiert nicht.").arg(unterordner));
        QVERIFY(!versuch.meldung);
        // The refusal comes before any export work, so the image has not been reduced.
        QCOMPARE(Bild().format(), QImage::Format_RGB32);
        // Neither the folder nor the card may have been created: the one entry in the second row
        // is the file made above.
        QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(),
                 dateiStattOrdner ? 1 : 0);
    }

    void exportFehlerInDerFehlerbox() {
        // Nobody, not even root, can create a file in /proc.
        const QString pfad = QStringLiteral("/proc/entrer.bmp");
        // The folder exists, so the dialog accepts the name, and the failure comes when the file
        // is written.
        const Export versuch = Exportiere(Befehl("Button1"), pfad);
        QVERIFY(versuch.meldung);
        QCOMPARE(versuch.meldung->titel, QStringLiteral("Tormelin"));
        QCOMPARE(versuch.meldung->text,
                 QStringLiteral("Datei /proc/entrer.bmp kann nicht erstellt werden."));
        QCOMPARE(versuch.meldung->symbol, QMessageBox::Critical);
        QVERIFY(!QFile::exists(pfad));
        // The reduction to 16 colours comes before the file is created, so the stored image
        // changes even though the export fails.
        QCOMPARE(Bild().format(), QImage::Format_Indexed8);
    }

    void druckenOhneDrucker_data() {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("Knopf") << QStringLiteral("Button3");
        QTest::newRow("Menü") << QStringLiteral("Drucken1");
    }

    // The test runs with no print server. Before the message, the template
    // was laid over the card once more, one pixel further left.
    void druckenOhneDrucker() {
        QFETCH(QString, befehl);
        const QImage vorher = Angezeigt();

        // `Exportiere` is used because it also sees a save dialog and cancels it. With
        // `FangeMeldung` a command wired to the wrong action would block here.
        const Export versuch = Exportiere(Befehl(befehl.toLatin1()), QString(), false);
        QVERIFY2(!versuch.dialog, "Drucken öffnet den Speicherdialog");
        QVERIFY(versuch.meldung);
        QCOMPARE(versuch.meldung->titel, QStringLiteral("Tormelin"));
        QCOMPARE(versuch.meldung->text,
                 QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt."));
        QCOMPARE(versuch.meldung->symbol, QMessageBox::Critical);
        // The line that confirms a sent print must not appear.
        QCOMPARE(Teil<QLabel>("Label2")->text(), QString());

        const QImage nachher = Angezeigt();
        // All columns but the first are equal before and after, so a difference can lie in column
        // 0 alone.
        QCOMPARE(nachher.copy(1, 0, 378, 265), vorher.copy(1, 0, 378, 265));
        QList<int> linien;
        for (int y = 0; y < nachher.height(); ++y) {
            // A changed pixel in column 0 must be blue now and must have had a blue neighbour on
            // its right before. That is what a horizontal line looks like when it is drawn again
            // one pixel further left.
            if (nachher.pixel(0, y) != vorher.pixel(0, y)) {
                QCOMPARE(nachher.pixel(0, y), qRgb(0, 0, 255));
                QCOMPARE(vorher.pixel(1, y), qRgb(0, 0, 255));
                linien.append(y);
            }
        }
        QCOMPARE(linien.size(), 9);
    }

    // After a print the line below the card shows its whole sentence; a long
    // title gives up its middle. The test prints on the printer of
    // scripts/testdienste, a run of its own (oberflaeche_druckmeldung).
    void druckmeldungGanz_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("gekuerzt");
        QTest::newRow("kurz") << u"aller gehen"_s << false;
        QTest::newRow("lang")
            << u"se souvenir de;sich an die lange Reise nach Frankreich im Sommer erinnern"_s
            << true;
    }

    void druckmeldungGanz() {
        QFETCH(QString, eingabe);
        QFETCH(bool, gekuerzt);
        // The folder in which the test printer leaves its PDF files. Without it there is no
        // printer to test with, and the rows are skipped.
        const QString ordner = qEnvironmentVariable("TORMELIN_PDF_ORDNER");
        if (ordner.isEmpty()) {
            QSKIP("kein Druckserver; vorher: eval \"$(scripts/testdienste start)\"");
        }
        const auto pdfDateien = [&] { return QDir(ordner).entryList({u"*.pdf"_s}, QDir::Files); };
        // Counted before printing, because earlier rows leave their files in the same folder.
        const qsizetype vorher = pdfDateien().size();
        Zeichne(eingabe);

        QVERIFY(!FangeMeldung(Befehl("Button3")));

        auto* zeile = Teil<QLabel>("Label2");
        const QString text = zeile->text();
        const QString anfang = u"Die Karte „"_s;
        const QString ende = u"“ wurde an den Drucker geschickt."_s;
        QVERIFY2(text.startsWith(anfang) && text.endsWith(ende), qPrintable(text));
        // Cuts out what stands between the fixed beginning and end of the sentence, which is the
        // title as shown.
        const QString titel = text.mid(anfang.size(), text.size() - anfang.size() - ende.size());
        if (gekuerzt) {
            // Exactly one "…" is allowed. Both parts must be longer than five characters and match
            // the beginning and the end of the input, so enough of the title is left to recognise
            // it.
            const QStringList teile = titel.split(u'…');
            QCOMPARE(teile.size(), 2);
            QVERIFY2(teile[0].size() > 5 && eingabe.startsWith(teile[0]), qPrintable(titel));
            QVERIFY2(teile[1].size() > 5 && eingabe.endsWith(teile[1]), qPrintable(titel));
        } else {
            QCOMPARE(titel, eingabe);
        }
        QVERIFY2(zeile->fontMetrics().horizontalAdvance(text) <= zeile->contentsRect().width(),
                 qPrintable(text));
        // The job is done before the next test that prints counts the files.
        QTRY_COMPARE_WITH_TIMEOUT(pdfDateien().size(), vorher + 1, 60000);
    }

    void anhoerenOhneAudiogeraet_data() {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("Knopf") << QStringLiteral("Button4");
        QTest::newRow("Menü") << QStringLiteral("Anhoeren1");
    }

    // The test runs with no audio device: a line below the card says so,
    // nothing else happens, and the card stays as it is.
    void anhoerenOhneAudiogeraet() {
        QFETCH(QString, befehl);
        Zeichne(QStringLiteral("naître"));
        const QImage vorher = Angezeigt();
        const auto meldung = FangeMeldung(Befehl(befehl.toLatin1()));
        // No box may open; the line below the card is the whole answer.
        QVERIFY(!meldung);
        QCOMPARE(Teil<QLabel>("Label2")->text(), KeinAudiogeraet);
        QCOMPARE(Angezeigt(), vorher);
        VokabelBereit();
    }

    void fehlertext_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("angezeigt");
        // In these rows a full stop is added where the last byte is greater than that of "."
        // (0x2E): "5" is 0x35 and "/" is 0x2F. Left alone are "-" (0x2D), ")" (0x29), "!" (0x21),
        // the space (0x20) and the full stop itself.
        const auto zeile = [](const char* name, const char* text, const char* angezeigt) {
            QTest::newRow(name) << QByteArray(text) << QString::fromUtf8(angezeigt);
        };
        zeile("Buchstabe", "Datei /x kann nicht erstellt werden",
              "Datei /x kann nicht erstellt werden.");
        zeile("Ziffer", "Fehler 5", "Fehler 5.");
        zeile("Schrägstrich sortiert hinter dem Punkt", "/tmp/", "/tmp/.");
        // In UTF-8 "ü" ends with the byte 0xBC, which is negative where char is signed. A signed
        // comparison would place it before the full stop and add none.
        zeile("Umlaut", "Zugriff verweigert für Mü", "Zugriff verweigert für Mü.");
        zeile("Punkt", "Stream-Write-Fehler.", "Stream-Write-Fehler.");
        zeile("Ausrufezeichen", "Achtung!", "Achtung!");
        zeile("Bindestrich sortiert vor dem Punkt", "Fehler -", "Fehler -");
        zeile("Klammer", "(leer)", "(leer)");
        zeile("Leerzeichen", "Fehler ", "Fehler ");
        // An empty text has no last character to look at and must stay empty.
        zeile("leer", "", "");
    }

    void fehlertext() {
        QFETCH(QByteArray, text);
        QFETCH(QString, angezeigt);
        QCOMPARE(Fehlertext(text.toStdString()), angezeigt);
    }

    void fehlerbox() {
        // Calls the error box directly with a text that lacks the full stop, so the test also
        // shows that the box puts its text through the same completion.
        const auto meldung =
            FangeMeldung([] { ZeigeFehler("Zur Zeit ist kein Standard-Drucker gewählt"); });
        QVERIFY(meldung);
        QCOMPARE(meldung->titel, QStringLiteral("Tormelin"));
        QCOMPARE(meldung->text, QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt."));
        QCOMPARE(meldung->symbol, QMessageBox::Critical);
        QCOMPARE(meldung->knoepfe.size(), 1);
    }
};

int main(int argc, char** argv) {
    // Must exist before any test runs, since the tests reach the forms through
    // `Anwendung::Instanz()` and Qt needs its application object before the first widget.
    Anwendung anwendung(argc, argv);
    OberflaecheTest test;
    // Returns the number of failed tests, so the exit code is 0 when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "oberflaeche_test.moc"
