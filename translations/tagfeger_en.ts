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
        <source>fehlgeschlagen</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>übergangen</source>
        <translation>skipped</translation>
    </message>
    <message>
        <source>nicht beschreibbar</source>
        <translation>not writable</translation>
    </message>
    <message>
        <source>inzwischen geändert</source>
        <translation>changed meanwhile</translation>
    </message>
    <message>
        <source>Text in der Kodierung nicht darstellbar</source>
        <translation>text not representable in the encoding</translation>
    </message>
    <message>
        <source>nicht mehr vorhanden</source>
        <translation>no longer there</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>nicht lesbar</source>
        <translation>not readable</translation>
    </message>
    <message>
        <source>Datenträger voll</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>anderer Fehler</source>
        <translation>other error</translation>
    </message>
    <message>
        <source>schon unter anderem Namen ersetzt</source>
        <translation>already replaced under another name</translation>
    </message>
    <message>
        <source>Binärdatei</source>
        <translation>binary file</translation>
    </message>
    <message>
        <source>UTF-%1-Datei</source>
        <translation>UTF-%1 file</translation>
    </message>
    <message>
        <source>Nur &amp;veränderte ankreuzen</source>
        <translation>Tick only &amp;changed</translation>
    </message>
    <message>
        <source>Nur fehl&amp;geschlagene ankreuzen</source>
        <translation>Tick only fa&amp;iled</translation>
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
        <translation>Intake aborted</translation>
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
    <message>
        <source>Si&amp;chtbarer Text</source>
        <translation>&amp;Visible text</translation>
    </message>
    <message>
        <source>Ganze &amp;Wörter</source>
        <translation>&amp;Whole words</translation>
    </message>
    <message>
        <source>Datum &amp;beibehalten</source>
        <translation>&amp;Keep date</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Vorschau</source>
        <translation>Pr&amp;eview</translation>
    </message>
    <message>
        <source>Sto&amp;pp</source>
        <translation>Sto&amp;p</translation>
    </message>
    <message>
        <source>Im &amp;Editor öffnen</source>
        <translation>Open in &amp;editor</translation>
    </message>
    <message>
        <source>Im &amp;Browser öffnen</source>
        <translation>Open in &amp;browser</translation>
    </message>
    <message>
        <source>Enthaltenden &amp;Ordner öffnen</source>
        <translation>Open containing &amp;folder</translation>
    </message>
    <message>
        <source>&amp;Dateien hinzufügen ...</source>
        <translation>&amp;Add files ...</translation>
    </message>
    <message>
        <source>O&amp;rdner hinzufügen ...</source>
        <translation>Add f&amp;older ...</translation>
    </message>
    <message>
        <source>Aus der Liste ent&amp;fernen</source>
        <translation>&amp;Remove from list</translation>
    </message>
    <message>
        <source>Dateien hinzufügen</source>
        <translation>Add files</translation>
    </message>
    <message>
        <source>Ordner hinzufügen</source>
        <translation>Add folder</translation>
    </message>
    <message>
        <source>Für die Datei »%1« konnte kein Webbrowser gestartet werden.</source>
        <translation>No web browser could be started for the file »%1«.</translation>
    </message>
    <message>
        <source>Der Ordner »%1« konnte nicht geöffnet werden: Es ist kein Dateimanager eingerichtet.</source>
        <translation>The folder »%1« could not be opened: no file manager is set up.</translation>
    </message>
    <message>
        <source>Die Datei »%1« konnte nicht angelegt werden: %2</source>
        <translation>The file »%1« could not be created: %2</translation>
    </message>
    <message>
        <source>Ersetzun&amp;gsliste ...</source>
        <translation>Replace b&amp;y list ...</translation>
    </message>
    <message>
        <source>Mehrere Paare aus Suchtext und Ersetzung, die ein Lauf der Reihe nach anwendet</source>
        <translation>Several pairs of search text and replacement that a run applies in order</translation>
    </message>
    <message>
        <source>Ersetzungsliste: %1 Paar</source>
        <translation>Replacement list: %1 pair</translation>
    </message>
    <message>
        <source>Ersetzungsliste: %1 Paare</source>
        <translation>Replacement list: %1 pairs</translation>
    </message>
    <message>
        <source>&amp;Zurück zu den Textfeldern</source>
        <translation>&amp;Just the text boxes</translation>
    </message>
    <message>
        <source>Suchtext und Ersetzung wieder aus den Textfeldern; die Liste bleibt gespeichert</source>
        <translation>Search text and replacement from the text boxes again; the list is kept</translation>
    </message>
    <message>
        <source>Ersetzungsliste</source>
        <translation>Replacement list</translation>
    </message>
    <message>
        <source>Aktiv</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Suchen nach</source>
        <translation>Search for</translation>
    </message>
    <message>
        <source>Ersetzen durch</source>
        <translation>Replace by</translation>
    </message>
    <message>
        <source>Muster</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Entfernen</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Nach &amp;oben</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>Nach &amp;unten</source>
        <translation>Move &amp;down</translation>
    </message>
    <message>
        <source>&amp;Importieren ...</source>
        <translation>&amp;Import ...</translation>
    </message>
    <message>
        <source>E&amp;xportieren ...</source>
        <translation>E&amp;xport ...</translation>
    </message>
    <message>
        <source>Doppelklick oder F2 bearbeitet eine Zelle; Umschalt+Eingabe fügt einen Zeilenumbruch ein, Strg+Tab einen Tabulator</source>
        <translation>Double-click or F2 edits a cell; Shift+Return types a line break, Ctrl+Tab a tab</translation>
    </message>
    <message>
        <source>Der Suchtext ist leer: Geben Sie einen ein oder nehmen Sie das Häkchen weg.</source>
        <translation>The search text is empty: type one or remove the tick.</translation>
    </message>
    <message>
        <source>Ersetzungslisten (*.txt *.tsv);;Alle Dateien (*)</source>
        <translation>Replacement lists (*.txt *.tsv);;All files (*)</translation>
    </message>
    <message>
        <source>Ersetzungsliste importieren</source>
        <translation>Import replacement list</translation>
    </message>
    <message>
        <source>Ersetzungsliste exportieren</source>
        <translation>Export replacement list</translation>
    </message>
    <message>
        <source>Zeile %1 der Liste ist angekreuzt, aber ihr Suchtext ist leer.</source>
        <translation>Row %1 of the list is ticked, but its search text is empty.</translation>
    </message>
    <message>
        <source>Die Datei »%1« konnte nicht gelesen werden.</source>
        <translation>The file »%1« could not be read.</translation>
    </message>
    <message>
        <source>Die Datei »%1« lässt sich nicht als Ersetzungsliste lesen:</source>
        <translation>The file »%1« cannot be read as a replacement list:</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Die Datei »%1« konnte nicht geschrieben werden: %2</source>
        <translation>The file »%1« could not be written: %2</translation>
    </message>
    <message>
        <source>kein Tabulator zwischen Suchtext und Ersetzung</source>
        <translation>no tab between search text and replacement</translation>
    </message>
    <message>
        <source>mehr als drei Spalten</source>
        <translation>more than three columns</translation>
    </message>
    <message>
        <source>die dritte Spalte darf nur ''regex'' sein</source>
        <translation>the third column may only be ''regex''</translation>
    </message>
    <message>
        <source>der Suchtext ist leer</source>
        <translation>the search text is empty</translation>
    </message>
    <message>
        <source>kein gültiges UTF-8</source>
        <translation>not valid UTF-8</translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Da&amp;teien, die sich ändern würden:</source>
        <translation>&amp;Files that would change:</translation>
    </message>
    <message>
        <source>Än&amp;derungen:</source>
        <translation>C&amp;hanges:</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Ersetzungen</source>
        <translation>Replacements</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Keine Datei würde verändert.</source>
        <translation>No file would change.</translation>
    </message>
    <message>
        <source>Die Datei wurde seit der Vorschau geändert; Ersetzen liest sie neu.</source>
        <translation>The file has changed since the preview; Replace reads it again.</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Old</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Zeile</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>%1 von %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Ein Klick auf eine markierte Änderung oder die Leertaste wählt sie ab oder wieder an; F8 und Umschalt+F8 gehen zur nächsten und vorigen Änderung.</source>
        <translation>A click on a marked change, or the space bar, unticks it or ticks it again; F8 and Shift+F8 go to the next and the previous change.</translation>
    </message>
    <message>
        <source>Diese Dateien wurden seit der Vorschau von einem anderen Programm gespeichert und darum aus ihrem neuen Inhalt ganz ersetzt; die abgewählten Änderungen galten für sie nicht:</source>
        <translation>These files were saved by another program since the preview and so were replaced whole from their new content; the unticked changes did not apply to them:</translation>
    </message>
    <message>
        <source>Bericht</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>und %1 weitere</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Keine Datei ist fehlgeschlagen oder übergangen.</source>
        <translation>No file failed or was skipped.</translation>
    </message>
    <message>
        <source>Bericht: %1 Dateien verändert, %2 Ersetzungen, %3 unverändert, %4 fehlgeschlagen, %5 übergangen; Dauer %6,%7 s.</source>
        <translation>Report: %1 files changed, %2 replacements, %3 unchanged, %4 failed, %5 skipped; took %6.%7 s.</translation>
    </message>
    <message>
        <source>Bericht des Probelaufs: %1 Dateien würden verändert, %2 Ersetzungen, %3 unverändert, %4 fehlgeschlagen, %5 übergangen; Dauer %6,%7 s.</source>
        <translation>Trial run report: %1 files would change, %2 replacements, %3 unchanged, %4 failed, %5 skipped; took %6.%7 s.</translation>
    </message>
    <message>
        <source>Fehlgeschlagen (nicht beschreibbar): %1</source>
        <translation>Failed (not writable): %1</translation>
    </message>
    <message>
        <source>Fehlgeschlagen (inzwischen geändert): %1</source>
        <translation>Failed (changed meanwhile): %1</translation>
    </message>
    <message>
        <source>Fehlgeschlagen (Text in der Kodierung nicht darstellbar): %1</source>
        <translation>Failed (text not representable in the encoding): %1</translation>
    </message>
    <message>
        <source>Fehlgeschlagen (nicht mehr vorhanden): %1</source>
        <translation>Failed (no longer there): %1</translation>
    </message>
    <message>
        <source>Fehlgeschlagen (keine gewöhnliche Datei): %1</source>
        <translation>Failed (not a regular file): %1</translation>
    </message>
    <message>
        <source>Fehlgeschlagen (nicht lesbar): %1</source>
        <translation>Failed (not readable): %1</translation>
    </message>
    <message>
        <source>Fehlgeschlagen (Datenträger voll): %1</source>
        <translation>Failed (disk full): %1</translation>
    </message>
    <message>
        <source>Fehlgeschlagen (anderer Fehler): %1</source>
        <translation>Failed (other error): %1</translation>
    </message>
    <message>
        <source>Übergangen (schon unter anderem Namen ersetzt): %1</source>
        <translation>Skipped (already replaced under another name): %1</translation>
    </message>
    <message>
        <source>Übergangen (Binärdatei): %1</source>
        <translation>Skipped (binary file): %1</translation>
    </message>
    <message>
        <source>Übergangen (UTF-%1-Datei): %2</source>
        <translation>Skipped (UTF-%1 file): %2</translation>
    </message>
    <message>
        <source>Nicht mehr bearbeitet (Lauf beendet): %1</source>
        <translation>Not processed (run ended): %1</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben auf den Datenträger: %1</source>
        <translation>Failed to write to the disk: %1</translation>
    </message>
    <message>
        <source>Datei wurde während des Ersetzens geändert</source>
        <translation>The file was changed while it was being replaced</translation>
    </message>
    <message>
        <source>Suchtext, Ersetzungstext oder Umgebungsbegriff enthält Zeichen, die in der Kodierung der Datei (UTF-%1) nicht darstellbar sind [%2]</source>
        <translation>The search text, replacement or nearby term holds characters that the file's encoding (UTF-%1) cannot represent [%2]</translation>
    </message>
    <message>
        <source>Suchtext, Ersetzungstext oder Umgebungsbegriff enthält Zeichen, die in der Kodierung der Datei (Windows-%1) nicht darstellbar sind [%2]</source>
        <translation>The search text, replacement or nearby term holds characters that the file's encoding (Windows-%1) cannot represent [%2]</translation>
    </message>
    <message>
        <source>Ersetzen gestoppt: %1 Dateien verändert.</source>
        <translation>Replace stopped: %1 files changed.</translation>
    </message>
    <message>
        <source>Probelauf gestoppt: %1 Dateien würden verändert.</source>
        <translation>Trial run stopped: %1 files would change.</translation>
    </message>
    <message>
        <source>Eintragung gestoppt</source>
        <translation>Intake stopped</translation>
    </message>
    <message>
        <source>Rückgängig machen läuft ...</source>
        <translation>Undoing ...</translation>
    </message>
    <message>
        <source>Rückgängig beendet: %1 Dateien wiederhergestellt.</source>
        <translation>Undo finished: %1 files restored.</translation>
    </message>
    <message>
        <source>Folgende Datei liess sich nicht bearbeiten: </source>
        <translation>The following file could not be processed:</translation>
    </message>
    <message>
        <source>Klicken Sie 'OK', um fortzusetzen oder 'Abbrechen' um die Aktion zu beenden.</source>
        <translation>Click 'OK' to go on, or 'Cancel' to end the action.</translation>
    </message>
    <message>
        <source>Auf ''%1'' liess sich nicht zugreifen:</source>
        <translation>''%1'' could not be accessed:</translation>
    </message>
    <message>
        <source>Die Eintragung wurde abgebrochen; die bis dahin eingetragenen Dateien bleiben in der Liste.</source>
        <translation>The intake was aborted; the files taken in until then stay in the list.</translation>
    </message>
    <message>
        <source>Das Protokoll zum Rückgängigmachen lässt sich nicht anlegen:</source>
        <translation>The undo journal cannot be created:</translation>
    </message>
    <message>
        <source>Es wurde keine Datei verändert. Setzen Sie in options.ini unter [Undo] Runs=%1, um ohne Rückgängig-Protokoll zu ersetzen.</source>
        <translation>No file was changed. Set Runs=%1 under [Undo] in options.ini to replace without an undo journal.</translation>
    </message>
    <message>
        <source>Es gibt keinen aufgezeichneten Lauf, der sich rückgängig machen ließe.</source>
        <translation>There is no recorded run that could be undone.</translation>
    </message>
    <message>
        <source>Soll der Lauf vom %1 rückgängig gemacht werden?

Suche nach: ''%2''
Ersetze durch: ''%3''

%4 Dateien erhalten ihren alten Inhalt zurück; Dateien, die seit dem Lauf geändert wurden, bleiben, wie sie sind.</source>
        <translation>Undo the run of %1?

Search for: ''%2''
Replace by: ''%3''

%4 files get their old content back; files changed since the run stay as they are.</translation>
    </message>
    <message>
        <source>Der Lauf vom %1 wurde bereits rückgängig gemacht: Es gibt nichts rückgängig zu machen.</source>
        <translation>The run of %1 has already been undone: there is nothing to undo.</translation>
    </message>
    <message>
        <source>Diese Dateien wurden seit dem Lauf geändert und blieben, wie sie sind:</source>
        <translation>These files were changed since the run and were left as they are:</translation>
    </message>
    <message>
        <source>Diese Dateien ließen sich nicht wiederherstellen:</source>
        <translation>These files could not be restored:</translation>
    </message>
    <message>
        <source>BITTE UNBEDINGT LESEN - dieser Dialog erscheint nur ein einziges Mal!</source>
        <translation>PLEASE BE SURE TO READ THIS - this dialog appears only once!</translation>
    </message>
    <message>
        <source>Dieses Programm wurde nach bestem Wissen und Gewissen programmiert und vor seiner Veröffentlichung vollständig getestet. Eventuelle Fehler können daher weitestgehend ausgeschlossen werden.</source>
        <translation>This program was written to the best of our knowledge and fully tested before its release. Errors can therefore be ruled out as far as possible.</translation>
    </message>
    <message>
        <source>Aber: Eine 100%ige Garantie auf Fehlerlosigkeit kann jedoch kein ehrlicher Software-Entwickler geben.</source>
        <translation>But no honest software developer can give a 100% guarantee that there are no errors.</translation>
    </message>
    <message>
        <source>Daher sollten Sie VOR den ersten Versuchen mit diesem Utility unbedingt ein Backup der zu bearbeitenden Dateien machen - denn sicher ist sicher :-)</source>
        <translation>So BEFORE your first tries with this utility, be sure to make a backup of the files to change - better safe than sorry :-)</translation>
    </message>
    <message>
        <source>Bitte beherzigen Sie diesen Vorschlag, auch wenn sich die letzten Läufe mit der Schaltfläche »Rückgängig« (bzw. mit tagfeger-cli --undo) zurücknehmen lassen, solange die Dateien seither nicht geändert wurden.</source>
        <translation>Please take this advice to heart, even though the last runs can be taken back with the »Undo« button (or with tagfeger-cli --undo) as long as the files have not changed since.</translation>
    </message>
    <message>
        <source>Eventuelle Fragen und Anregungen zu diesem Produkt werden unter der E-Mail-Adresse feedback@vobix.example gerne angenommen.</source>
        <translation>Questions and suggestions about this product are welcome at the e-mail address feedback@vobix.example.</translation>
    </message>
    <message>
        <source>Eine &amp;E-Mail an Vobix schreiben / Tel.: %1 %2 %3 (Festnetztarif)</source>
        <translation>Write an &amp;e-mail to Vobix / phone: %1 %2 %3 (landline rate)</translation>
    </message>
    <message>
        <source>Verbesserungsvorschläge sind gerne willkommen. Weitere interessante Tools und Infos finden Sie auf unserer Web-Site unter www.vobix.example</source>
        <translation>Suggestions for improvement are welcome. You find more interesting tools and information on our web site at www.vobix.example</translation>
    </message>
    <message>
        <source>Tagfeger (V%1.%2a) – schnell, praktisch, gut.</source>
        <translation>Tagfeger (V%1.%2a) – fast, practical, good.</translation>
    </message>
    <message>
        <source>(Datei wurde während des Ersetzens geändert)</source>
        <translation>(The file was changed while it was being replaced)</translation>
    </message>
    <message>
        <source>(Suchtext, Ersetzungstext oder Umgebungsbegriff enthält Zeichen, die in der Kodierung der Datei (UTF-%1) nicht darstellbar sind [%2])</source>
        <translation>(The search text, replacement or nearby term holds characters that the file's encoding (UTF-%1) cannot represent [%2])</translation>
    </message>
    <message>
        <source>(Suchtext, Ersetzungstext oder Umgebungsbegriff enthält Zeichen, die in der Kodierung der Datei (Windows-%1) nicht darstellbar sind [%2])</source>
        <translation>(The search text, replacement or nearby term holds characters that the file's encoding (Windows-%1) cannot represent [%2])</translation>
    </message>
    <message>
        <source>Ordner ''%1'' ist nicht beschreibbar: %2</source>
        <translation>Folder ''%1'' is not writable: %2</translation>
    </message>
    <message>
        <source>(Ordner ''%1'' ist nicht beschreibbar: %2</source>
        <translation>(Folder ''%1'' is not writable: %2</translation>
    </message>
    <message>
        <source>Such&amp;muster</source>
        <translation>&amp;Match pattern</translation>
    </message>
    <message>
        <source>Der Suchtext ist ein regulärer Ausdruck (PCRE2); in der Ersetzung steht $1 für die erste Gruppe in Klammern und $0 für den ganzen Fund.</source>
        <translation>The search text is a regular expression (PCRE2); in the replacement, $1 stands for the first group in brackets and $0 for the whole match.</translation>
    </message>
    <message>
        <source>Groß-/Klei&amp;nschreibung erhalten</source>
        <translation>Keep capitali&amp;zation</translation>
    </message>
    <message>
        <source>Die Ersetzung übernimmt die Schreibweise jedes Fundes: ganz in Großbuchstaben, ganz in Kleinbuchstaben oder mit großem Anfangsbuchstaben; ein anders geschriebener Fund bekommt sie wie eingegeben. Nicht zusammen mit »bei gleicher Schreibweise«.</source>
        <translation>The replacement takes the case of each occurrence: all capitals, all small letters or a capital first letter; an occurrence written otherwise gets it as typed. Not together with »with the same case«.</translation>
    </message>
    <message>
        <source>Das Suchmuster ist ungültig: %1 (bei Zeichen %2)</source>
        <translation>The search pattern is invalid: %1 (at character %2)</translation>
    </message>
    <message>
        <source>Die Ersetzung passt nicht zum Suchmuster: %1 (bei Zeichen %2)</source>
        <translation>The replacement does not fit the search pattern: %1 (at character %2)</translation>
    </message>
    <message>
        <source>Der Begriff für ''nach'' ist als Suchmuster ungültig: %1 (bei Zeichen %2)</source>
        <translation>The proximity term is invalid as a search pattern: %1 (at character %2)</translation>
    </message>
    <message>
        <source>Suchmuster zu aufwendig</source>
        <translation>search pattern too costly</translation>
    </message>
    <message>
        <source>Fehlgeschlagen (Suchmuster zu aufwendig): %1</source>
        <translation>Failed (search pattern too costly): %1</translation>
    </message>
    <message>
        <source>Das Suchmuster braucht in dieser Datei zu viele Schritte (Grenze MatchLimit im Abschnitt [Patterns] der options.ini); die Datei bleibt unverändert</source>
        <translation>The search pattern takes too many steps in this file (limit MatchLimit in the section [Patterns] of options.ini); the file is left unchanged</translation>
    </message>
    <message>
        <source>(Das Suchmuster braucht in dieser Datei zu viele Schritte (Grenze MatchLimit im Abschnitt [Patterns] der options.ini); die Datei bleibt unverändert)</source>
        <translation>(The search pattern takes too many steps in this file (limit MatchLimit in the section [Patterns] of options.ini); the file is left unchanged)</translation>
    </message>
    <message>
        <source>Das Suchmuster verschachtelt sich in dieser Datei zu tief (Grenze DepthLimit im Abschnitt [Patterns] der options.ini); die Datei bleibt unverändert</source>
        <translation>The search pattern nests too deeply in this file (limit DepthLimit in the section [Patterns] of options.ini); the file is left unchanged</translation>
    </message>
    <message>
        <source>(Das Suchmuster verschachtelt sich in dieser Datei zu tief (Grenze DepthLimit im Abschnitt [Patterns] der options.ini); die Datei bleibt unverändert)</source>
        <translation>(The search pattern nests too deeply in this file (limit DepthLimit in the section [Patterns] of options.ini); the file is left unchanged)</translation>
    </message>
    <message>
        <source>Das Suchmuster braucht für diese Datei zu lange (Grenze SecondsPerFile im Abschnitt [Patterns] der options.ini); die Datei bleibt unverändert</source>
        <translation>The search pattern takes too long for this file (limit SecondsPerFile in the section [Patterns] of options.ini); the file is left unchanged</translation>
    </message>
    <message>
        <source>(Das Suchmuster braucht für diese Datei zu lange (Grenze SecondsPerFile im Abschnitt [Patterns] der options.ini); die Datei bleibt unverändert)</source>
        <translation>(The search pattern takes too long for this file (limit SecondsPerFile in the section [Patterns] of options.ini); the file is left unchanged)</translation>
    </message>
    <message>
        <source>Das Suchmuster ist an dieser Datei gescheitert; die Datei bleibt unverändert</source>
        <translation>The search pattern failed on this file; the file is left unchanged</translation>
    </message>
    <message>
        <source>(Das Suchmuster ist an dieser Datei gescheitert; die Datei bleibt unverändert)</source>
        <translation>(The search pattern failed on this file; the file is left unchanged)</translation>
    </message>
    <message>
        <source>&amp;Finden</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Fundstellen</source>
        <translation>Occurrences</translation>
    </message>
    <message>
        <source>Fund&amp;stellen:</source>
        <translation>&amp;Occurrences:</translation>
    </message>
    <message>
        <source>Nur Dateien mit Fundstellen an&amp;kreuzen</source>
        <translation>&amp;Tick only files with occurrences</translation>
    </message>
    <message>
        <source>Spalte</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Fundstelle</source>
        <translation>Occurrence</translation>
    </message>
    <message>
        <source>Doppelklick oder Eingabetaste öffnet die Datei im Texteditor an dieser Zeile.</source>
        <translation>A double-click or Enter opens the file in the text editor at this line.</translation>
    </message>
    <message>
        <source>%1 Fundstelle in %2 Datei</source>
        <translation>%1 occurrence in %2 file</translation>
    </message>
    <message>
        <source>%1 Fundstellen in %2 Datei</source>
        <translation>%1 occurrences in %2 file</translation>
    </message>
    <message>
        <source>%1 Fundstellen in %2 Dateien</source>
        <translation>%1 occurrences in %2 files</translation>
    </message>
    <message>
        <source>Suche läuft ...</source>
        <translation>Searching ...</translation>
    </message>
    <message>
        <source>gestoppt</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>%1 nicht durchsuchbar</source>
        <translation>%1 not searchable</translation>
    </message>
    <message>
        <source>%1 Fundstelle</source>
        <translation>%1 occurrence</translation>
    </message>
    <message>
        <source>%1 Fundstellen</source>
        <translation>%1 occurrences</translation>
    </message>
    <message>
        <source>nicht durchsuchbar: %1</source>
        <translation>not searchable: %1</translation>
    </message>
    <message>
        <source>keine Fundstelle</source>
        <translation>no occurrence</translation>
    </message>
    <message>
        <source>Suche beendet: %1 Fundstelle in %2 Datei.</source>
        <translation>Search finished: %1 occurrence in %2 file.</translation>
    </message>
    <message>
        <source>Suche beendet: %1 Fundstellen in %2 Datei.</source>
        <translation>Search finished: %1 occurrences in %2 file.</translation>
    </message>
    <message>
        <source>Suche beendet: %1 Fundstellen in %2 Dateien.</source>
        <translation>Search finished: %1 occurrences in %2 files.</translation>
    </message>
    <message>
        <source>Suche beendet: %1 Fundstelle in %2 Datei; %3 nicht durchsuchbar.</source>
        <translation>Search finished: %1 occurrence in %2 file; %3 not searchable.</translation>
    </message>
    <message>
        <source>Suche beendet: %1 Fundstellen in %2 Datei; %3 nicht durchsuchbar.</source>
        <translation>Search finished: %1 occurrences in %2 file; %3 not searchable.</translation>
    </message>
    <message>
        <source>Suche beendet: %1 Fundstellen in %2 Dateien; %3 nicht durchsuchbar.</source>
        <translation>Search finished: %1 occurrences in %2 files; %3 not searchable.</translation>
    </message>
    <message>
        <source>Suche gestoppt: %1 Fundstelle in %2 Datei.</source>
        <translation>Search stopped: %1 occurrence in %2 file.</translation>
    </message>
    <message>
        <source>Suche gestoppt: %1 Fundstellen in %2 Datei.</source>
        <translation>Search stopped: %1 occurrences in %2 file.</translation>
    </message>
    <message>
        <source>Suche gestoppt: %1 Fundstellen in %2 Dateien.</source>
        <translation>Search stopped: %1 occurrences in %2 files.</translation>
    </message>
    <message>
        <source>Suche gestoppt: %1 Fundstelle in %2 Datei; %3 nicht durchsuchbar.</source>
        <translation>Search stopped: %1 occurrence in %2 file; %3 not searchable.</translation>
    </message>
    <message>
        <source>Suche gestoppt: %1 Fundstellen in %2 Datei; %3 nicht durchsuchbar.</source>
        <translation>Search stopped: %1 occurrences in %2 file; %3 not searchable.</translation>
    </message>
    <message>
        <source>Suche gestoppt: %1 Fundstellen in %2 Dateien; %3 nicht durchsuchbar.</source>
        <translation>Search stopped: %1 occurrences in %2 files; %3 not searchable.</translation>
    </message>
    <message>
        <source>Ersetzt in den angekreuzten Dateien (Strg+Eingabe)</source>
        <translation>Replaces in the ticked files (Ctrl+Return)</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben auf den Datenträger, Ordner ''%1'': %2</source>
        <translation>Failed to write to the disk, folder ''%1'': %2</translation>
    </message>
    <message>
        <source>Zuletzt verwendete Texte (Alt+Nach-unten); Entf löscht den markierten Eintrag aus der Liste</source>
        <translation>Texts used before (Alt+Down); Del removes the highlighted entry from the list</translation>
    </message>
    <message>
        <source>Noch keine Texte verwendet</source>
        <translation>No texts used yet</translation>
    </message>
</context>
</TS>
