"""Imports Anki packages with Mnemosyne's own importer, without a screen,
one after the other into the same collection, and prints every card it
then holds for the test that wrote the packages.

Usage: mnemosyne_lesen.py PAKET.apkg [PAKET.apkg ...] ARBEITSORDNER

Output: per card its template name, question and answer, each ending in
\\x1f, the card ending in \\x1e; then the folder of the imported pictures.
"""

import os
import shutil
import sys

from mnemosyne.libmnemosyne import Mnemosyne
from mnemosyne.libmnemosyne.ui_components.main_widget import MainWidget
from mnemosyne.libmnemosyne.ui_components.review_widget import ReviewWidget


class Hauptfenster(MainWidget):
    """Answers at once instead of waiting for a user, and keeps stdout for the cards."""

    def show_information(self, text):
        pass

    def show_question(self, text, option0, option1, option2):
        return 0

    def show_error(self, text):
        raise RuntimeError(text)

    def set_progress_text(self, text):
        pass


class Lernfenster(ReviewWidget):
    def redraw_now(self):
        pass


def main():
    pakete, arbeitsordner = sys.argv[1:-1], os.path.abspath(sys.argv[-1])
    daten = os.path.join(arbeitsordner, "daten")
    leer = os.path.join(arbeitsordner, "leer")
    os.makedirs(leer)
    # The importer unpacks beside the package: it works on copies.
    kopien = []
    for nummer, paket in enumerate(pakete):
        kopien.append(os.path.join(arbeitsordner, "stapel-%d" % nummer, "stapel.apkg"))
        os.makedirs(os.path.dirname(kopien[-1]))
        shutil.copy(paket, kopien[-1])
    # It looks for pictures in the current folder, which must hold no others.
    os.chdir(leer)

    mnemosyne = Mnemosyne(upload_science_logs=False, interested_in_old_reps=True,
                          asynchronous_database=True)
    mnemosyne.components.insert(
        0, ("mnemosyne.libmnemosyne.gui_translators.no_gui_translator", "NoGuiTranslator"))
    mnemosyne.components.append(("__main__", "Hauptfenster"))
    mnemosyne.components.append(("__main__", "Lernfenster"))
    for studienart in ("ScheduledForgottenNew", "CramRecent", "CramAll", "NewOnly"):
        mnemosyne.gui_for_component[studienart] = [("__main__", "Lernfenster")]
    mnemosyne.initialise(daten, automatic_upgrades=False)

    importer = next(format for format in mnemosyne.component_manager.all("file_format")
                    if format.__class__.__name__ == "Anki2")
    for kopie in kopien:
        importer.do_import(kopie)

    datenbank = mnemosyne.database()
    ausgabe = sys.stdout
    for (kennung,) in datenbank.con.execute("select _id from cards order by _id"):
        karte = datenbank.card(kennung, is_id_internal=True)
        for text in (karte.fact_view.name, karte.question("plain_text"),
                     karte.answer("plain_text")):
            ausgabe.write(text + "\x1f")
        ausgabe.write("\x1e")
    ausgabe.write(datenbank.media_dir())
    ausgabe.flush()
    mnemosyne.finalise()


if __name__ == "__main__":
    main()
