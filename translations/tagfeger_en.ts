<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The English texts of the window. The German source text is the key: a number or a name
     between » and « or between two pairs of '' stands as %1, %2, ... (ui/translation.h).
     A text missing here shows in German. -->
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>tagfeger</name>
    <message>
        <source>Kandidaten für Suchen und Ersetzen ...</source>
        <translation>Candidates for search and replace ...</translation>
    </message>
    <message>
        <source>Dateiname mit Pfad</source>
        <translation>File name with path</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>verändert (%1)</source>
        <translation>changed (%1)</translation>
    </message>
    <message>
        <source>unverändert</source>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>Relevante Dateien hier hineinziehen, Doppelklick = Edit</source>
        <translation>Drag the files to change here, double-click = edit</translation>
    </message>
    <message>
        <source>Steuerung</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>Suche in</source>
        <translation>Find in</translation>
    </message>
    <message>
        <source>Te&amp;xt+HTML     nach</source>
        <translation>Te&amp;xt+HTML     for</translation>
    </message>
    <message>
        <source>bei gleicher &amp;Schreibweise            und ersetze durch</source>
        <translation>with the same &amp;case                  and replace by</translation>
    </message>
    <message>
        <source>falls in der Nähe (100 Zeichen)  von </source>
        <translation>if near (100 characters)  to </translation>
    </message>
    <message>
        <source>falls in der Nähe (Umkreis: %1 Z.)  von</source>
        <translation>if near (radius: %1 ch.)  to</translation>
    </message>
    <message>
        <source>Geben Sie hier den zu suchenden Text ein ...</source>
        <translation>Enter the text to search for here ...</translation>
    </message>
    <message>
        <source>Geben Sie hier den Text ein, durch den der gesuchte ersetzt werden soll ...</source>
        <translation>Enter the text that replaces the one searched for here ...</translation>
    </message>
    <message>
        <source>Tragen Sie hier ggf. ein weiteres Suchkriterium ein ...</source>
        <translation>Enter a further search condition here if needed ...</translation>
    </message>
    <message>
        <source>Liste l&amp;öschen</source>
        <translation>Clear li&amp;st</translation>
    </message>
    <message>
        <source>&amp;Alle auswählen</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>&amp;Keine Auswahl</source>
        <translation>Select &amp;none</translation>
    </message>
    <message>
        <source>Auswahl &amp;umkehren</source>
        <translation>&amp;Invert selection</translation>
    </message>
    <message>
        <source>&amp;Log öffnen</source>
        <translation>Open lo&amp;g</translation>
    </message>
    <message>
        <source>&amp;Log l&amp;öschen</source>
        <translation>&amp;Delete log</translation>
    </message>
    <message>
        <source>&amp;Opt. öffnen</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Er&amp;setzen</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>&amp;Ende</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>He&amp;lp</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>A&amp;bout</translation>
    </message>
    <message>
        <source>%1 Dateien</source>
        <translation>%1 files</translation>
    </message>
    <message>
        <source>Die Liste wird aufgefüllt: %1</source>
        <translation>Filling the list: %1</translation>
    </message>
    <message>
        <source>Eintragung beendet</source>
        <translation>Intake finished</translation>
    </message>
    <message>
        <source>Eintragung abgebrochen</source>
        <translation>Intake stopped</translation>
    </message>
    <message>
        <source>Eintragung beendet (%1 Verknüpfung nach außerhalb übergangen)</source>
        <translation>Intake finished (%1 link to outside passed over)</translation>
    </message>
    <message>
        <source>Eintragung beendet (%1 Verknüpfungen nach außerhalb übergangen)</source>
        <translation>Intake finished (%1 links to outside passed over)</translation>
    </message>
    <message>
        <source>Ersetzen läuft ...</source>
        <translation>Replacing ...</translation>
    </message>
    <message>
        <source>Ersetzen beendet: %1 Dateien verändert.</source>
        <translation>Replace finished: %1 files changed.</translation>
    </message>
    <message>
        <source>Ersetzen abgebrochen: %1 Dateien verändert.</source>
        <translation>Replace stopped: %1 files changed.</translation>
    </message>
    <message>
        <source>Probelauf beendet: %1 Dateien würden verändert.</source>
        <translation>Trial run finished: %1 files would change.</translation>
    </message>
    <message>
        <source>Probelauf abgebrochen: %1 Dateien würden verändert.</source>
        <translation>Trial run stopped: %1 files would change.</translation>
    </message>
    <message>
        <source>Bitte nur Datei- und Verzeichnisnamen in die Liste ziehen.</source>
        <translation>Please drag only file and folder names onto the list.</translation>
    </message>
    <message>
        <source>Bitte warten Sie, bis die laufende Aktion beendet ist.</source>
        <translation>Please wait until the current action has ended.</translation>
    </message>
    <message>
        <source>Ziehen Sie zunächst die zu bearbeitenden Dateien in die Liste.</source>
        <translation>First drag the files to change onto the list.</translation>
    </message>
    <message>
        <source>In das Feld ''Suche nach'' wurde noch kein Text eingetragen!</source>
        <translation>No text has been entered in the ''search for'' field yet!</translation>
    </message>
    <message>
        <source>Im Modus ''Text ersetzen'' sind die Zeichen ''&lt;'' und ''&gt;'' in den Feldern ''Suche nach'' bzw. ''Ersetze durch'' nicht erlaubt!</source>
        <translation>In the mode ''replace text'' the characters ''&lt;'' and ''&gt;'' are not allowed in the fields ''search for'' and ''replace by''!</translation>
    </message>
    <message>
        <source>Soll die Protokolldatei wirklich gelöscht werden?</source>
        <translation>Do you really want to delete the log file?</translation>
    </message>
    <message>
        <source>Der Editor konnte die Datei »%1« nicht öffnen.</source>
        <translation>The editor could not open the file »%1«.</translation>
    </message>
    <message>
        <source>Die Datei »%1« konnte nicht gelöscht werden.</source>
        <translation>The file »%1« could not be deleted.</translation>
    </message>
    <message>
        <source>Es wurde noch kein Ersetzen protokolliert: Die Protokolldatei »%1« gibt es noch nicht.</source>
        <translation>No replace has been logged yet: the log file »%1« does not exist yet.</translation>
    </message>
    <message>
        <source>Für die Datei »%1« ist kein Texteditor eingerichtet.
Bitte richten Sie in Ihrer Arbeitsumgebung ein Standardprogramm für Textdateien ein oder setzen Sie die Umgebungsvariable VISUAL oder EDITOR.</source>
        <translation>No text editor is set up for the file »%1«.
Please set up a default application for text files in your desktop, or set the environment variable VISUAL or EDITOR.</translation>
    </message>
    <message>
        <source>Die Anleitung zu Tagfeger ist nicht installiert.
Gesucht wurde sie unter »%1« und »%2«.</source>
        <translation>The manual of Tagfeger is not installed.
It was looked for at »%1« and »%2«.</translation>
    </message>
    <message>
        <source>HTML-Hilfetext wurde an den Standard-Browser geschickt ...</source>
        <translation>The HTML help was sent to the default browser ...</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Info über Tagfeger</source>
        <translation>About Tagfeger</translation>
    </message>
    <message>
        <source>Bei Vobix nach neuerer &amp;Version dieses Tools suchen</source>
        <translation>Look for a newer &amp;version of this tool at Vobix</translation>
    </message>
    <message>
        <source>Klicken Sie hier, um noch mehr interessante Vobix-Programme kennenzulernen ...</source>
        <translation>Click here to get to know more interesting Vobix programs ...</translation>
    </message>
</context>
</TS>
