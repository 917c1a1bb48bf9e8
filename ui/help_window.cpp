/*
 * Holds the entire German help as one HTML string compiled into the program and shows it in a
 * dialog that consists of a single text browser. Data flows one way and only once: the constructor
 * decodes the UTF-8 bytes, the browser parses the resulting string into a document of its own, and
 * a layout stretches the browser over the window. No file is read and no result of a calculation
 * enters, so the text stays the same whatever the table or the settings hold. Filling the browser
 * and laying it out are independent steps, and neither waits for the window to be shown.
 */
#include "ui/help_window.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A raw literal, so quotes and line breaks stand as typed, but a closing parenthesis directly
// followed by a straight double quote would end it early. Comparison signs in the prose are
// written as &lt; and &gt;, because a bare one could be parsed as a tag. Formulas here are plain
// text and must be kept in step with the calculation by hand. A check of the unweighted ones with
// (1, 2), (2, 3), (3, 5): Sxx = 2, Sxy = 3, Syy = 14/3, so a = 1.5, b = 10/3 − 3 = 1/3 and rr =
// 9/(28/3) = 27/28.
const char* const HelpText = R"(
<h2>Lineare Regression</h2>
<p>Das Programm legt durch 3 bis 1000 Wertepaare (x, y) die Ausgleichsgerade
<b>y = a·x + b</b> nach der Methode der kleinsten Quadrate. Die Zahlen werden
mit dem Dezimaltrennzeichen der Spracheinstellung geschrieben (im Deutschen
das Komma).</p>

<h3>Die Menüs</h3>
<table cellspacing="4">
<tr><td><b>Datei</b></td><td>Öffnen (Strg+O), Zuletzt geöffnet, Speichern unter (Strg+S),
Diagramm speichern unter, Bericht als PDF, Druckvorschau, Drucken (Strg+P),
Beenden (Strg+Q); der Bericht enthält Ergebnisse, Kennzahlen, Diagramme und die
Tabelle mit ŷ und Residuen</td></tr>
<tr><td><b>Bearbeiten</b></td><td>Rückgängig (Strg+Z) und Wiederherstellen für die Tabelle,
Ausschneiden, Kopieren, Einfügen, Löschen und Alles auswählen in der Tabelle,
Ergebnisse kopieren (Strg+Umschalt+C), Diagramm kopieren</td></tr>
<tr><td><b>Auswertung</b></td><td>Rechnen, Kennzahlen und Intervalle (Strg+I),
Kalibrierung (Strg+K), Methodenvergleich (Strg+M), Konfidenzband anzeigen, Gewichtung, Gerade durch den Nullpunkt (b = 0)</td></tr>
<tr><td><b>Hilfe</b></td><td>diese Hilfe (F1), Über Lineare Regression</td></tr>
</table>
<p>Dieselben Befehle stehen in den Kontextmenüs der Tabelle, der Ergebnisse und
des Diagramms. Beim Start kann eine Datei genannt werden: <tt>regression
messung.csv</tt> öffnet sie wie „Öffnen“.</p>

<p><b>Ansicht ▸ Größe</b> (100 % bis 200 %) vergrößert das ganze Fenster mit
seinen Schriften, etwa für einen Projektor; die Größe gilt ab dem nächsten
Start des Programms.</p>

<h3>Die Werte</h3>
<table cellspacing="4">
<tr><td><b>a</b></td><td>Steigung der Geraden: a = Sxy / Sxx</td></tr>
<tr><td><b>b</b></td><td>Achsenabschnitt, der y-Wert bei x = 0: b = ȳ − a·x̄</td></tr>
<tr><td><b>rr</b></td><td>Bestimmtheitsmaß, das Quadrat des Korrelationskoeffizienten:
rr = Sxy² / (Sxx·Syy); 1 heißt: alle Punkte liegen auf der Geraden</td></tr>
<tr><td><b>syx</b></td><td>Standardfehler der Schätzung, die Streuung der Punkte um die Gerade:
syx = √((Syy − Sxy²/Sxx) / (n − 2))</td></tr>
<tr><td><b>sa</b></td><td>Standardfehler der Steigung: sa = syx / √Sxx</td></tr>
<tr><td><b>sb</b></td><td>Standardfehler des Achsenabschnitts: sb = sa · √(Σx² / n)</td></tr>
</table>
<p>Dabei sind x̄ und ȳ die Mittelwerte, Sxx = Σ(x − x̄)², Syy = Σ(y − ȳ)² und
Sxy = Σ(x − x̄)(y − ȳ). Jede angezeigte Ziffer ist die des genauen Werts.</p>

<h3>Gewichtung und Gerade durch den Nullpunkt</h3>
<p>Unter „Auswertung“ wird das Modell der nächsten Rechnung gewählt; jeder Start
beginnt mit der gewöhnlichen Geraden (keine Gewichte, mit Achsenabschnitt). Ein
anderes Modell macht die Ergebnisse grau, bis „Rechnen“ sie unter ihm berechnet;
die Überschrift der Ergebnisse nennt es.</p>
<ul>
<li><b>Gewichtung</b> 1/x, 1/x², 1/y oder 1/y²: jedes Paar zählt mit dem Gewicht
w aus seinem x- oder y-Wert (1/x und 1/y verlangen positive Werte, 1/x² und 1/y²
Werte ungleich 0). Dann sind x̄ = Σwx/Σw, ȳ = Σwy/Σw, Sxx = Σw(x − x̄)²,
Sxy = Σw(x − x̄)(y − ȳ), Syy = Σw(y − ȳ)², a = Sxy/Sxx, b = ȳ − a·x̄,
syx = √(Σw(y − ŷ)²/(n − 2)), sa = syx/√Sxx, sb = syx·√(1/Σw + x̄²/Sxx) und
rr = Sxy²/(Sxx·Syy), wie in R mit <tt>lm(y ~ x, weights = w)</tt>.</li>
<li><b>Gerade durch den Nullpunkt</b>: y = a·x mit a = Σwxy/Σwx², b = 0,
syx = √(Σw(y − a·x)²/(n − 1)), sa = syx/√Σwx². sb wird nicht geschätzt und
zeigt „–“. Statt rr steht <b>rr₀</b> = 1 − Σw(y − ŷ)²/Σwy², das unzentrierte
Bestimmtheitsmaß, wie R es für <tt>lm(y ~ 0 + x)</tt> angibt: es misst die
Streuung um 0, nicht um ȳ, und ist mit rr nicht vergleichbar (es ist fast immer
größer).</li>
<li>Die Rechner, das Konfidenzband und „Kennzahlen und Intervalle“ folgen dem
Modell: n − 1 Freiheitsgrade durch den Nullpunkt; ein Prognoseintervall nimmt
das Gewicht einer neuen Messung an ihrem x (beim x zu einem y an x̂) oder an
ihrem y (beim y zu einem x an ŷ).</li>
</ul>

<h3>Die Tabelle</h3>
<ul>
<li>„Wertepaare:“ legt fest, wie viele Zeilen gerechnet werden (3 bis 1000).</li>
<li>Ein Klick wählt eine Zelle; Tippen, F2 oder ein Doppelklick bearbeitet sie.
Eingabe geht eine Zeile nach unten, Tab zur nächsten Zelle. Unter der letzten
Zeile öffnen Eingabe und Tab eine neue; sie zählt mit, sobald sie einen Wert
hat, und verschwindet wieder, wenn sie leer bleibt.</li>
<li>Strg+C, Strg+X und Strg+V kopieren, schneiden aus und fügen ein, wie in
einer Tabellenkalkulation; Entf leert die gewählten Zellen, Strg+A wählt alle.</li>
<li>Strg+Z macht rückgängig, Strg+Umschalt+Z oder Strg+Y stellt wieder her.</li>
<li>Strg+O öffnet, Strg+S speichert die Wertepaare als Textdatei; eine Datei
kann auch auf das Fenster gezogen werden.</li>
</ul>

<h3>Rechnen und Rücksetzen</h3>
<p>„Rechnen“ unter der Tabelle berechnet die Gerade und zeigt sie im Diagramm;
„Rücksetzen“ leert Tabelle, Ergebnisse und Diagramm. Strg+Umschalt+C kopiert
die Ergebnisse; das Kontextmenü des Diagramms kopiert oder speichert es.</p>

<h3>Extrapolation</h3>
<p>Nach einer Rechnung berechnet der obere Rechner den y-Wert der Geraden zu
einem x, der untere den x-Wert zu einem y, beide auf der exakten
Ausgleichsgeraden der Paare. „Rücksetzen“ leert den jeweiligen
Rechner. Ändert sich die Tabelle nach der Rechnung, werden die Ergebnisse grau
(veraltet), und die Rechner warten auf das nächste „Rechnen“.</p>

<h3>Kennzahlen und Intervalle (Strg+I)</h3>
<p>Ein eigenes Fenster zeigt die Unsicherheit der Geraden zum gewählten
Vertrauensniveau (90 %, 95 %, 99 % oder 99,9 %):</p>
<ul>
<li><b>n</b> und <b>Freiheitsgrade</b>: die Anzahl der Paare und n − 2.</li>
<li><b>t-Quantil</b>: das zweiseitige Quantil der Student-t-Verteilung mit n − 2
Freiheitsgraden; die Intervalle sind Wert ± t mal Standardfehler.</li>
<li><b>a: Konfidenzintervall</b>, <b>b: Konfidenzintervall</b>: [a − t·sa; a + t·sa]
und [b − t·sb; b + t·sb].</li>
<li><b>a: t-Wert</b> und <b>a: p-Wert</b>: a / sa und die Wahrscheinlichkeit,
einen so großen t-Wert zu finden, wenn die wahre Steigung 0 wäre.</li>
<li><b>r</b>: der Korrelationskoeffizient mit Vorzeichen.</li>
<li><b>y(x): Konfidenzintervall</b>: wo die Gerade beim x des oberen Rechners
liegt; <b>y(x): Prognoseintervall</b>: wo eine neue Messung bei diesem x
liegt.</li>
<li><b>x(y): Prognoseintervall</b>: alle x, deren Prognoseintervall das
gemessene y des unteren Rechners enthält (Kalibrierung), in der exakten Form
nach Fieller; daneben x̂, das x der Geraden zu diesem y. Mit
g = (t-Quantil / t-Wert)² ist es ein Intervall, solange g &lt; 1 ist; sonst ist
die Steigung auf diesem Niveau nicht signifikant, und die Menge ist
unbeschränkt. Die Näherung x̂ ± t·(syx/|a|)·√(…) stimmt nur für kleine g.</li>
</ul>
<p>Neben jedem Intervall steht „Mitte ± halbe Breite“: die Mitte mit so vielen
Stellen, dass sich die beiden Enden unterscheiden.</p>
<p>Darunter stehen die Residuen y − (a·x + b) als Diagramm und Tabelle, mit
den Kennzahlen jedes Punkts (unter dem gewählten Modell, wie R sie mit
<tt>rstudent</tt>, <tt>hatvalues</tt> und <tt>cooks.distance</tt> angibt):
<b>stud. Residuum</b> (das Residuum geteilt durch die Streuung ohne den Punkt;
auffällig über 2 im Betrag), <b>Hebelwert</b> h (wie weit der Punkt außen liegt
und die Gerade an sich zieht; auffällig über 2p/n, p = 2 Koeffizienten, durch
den Nullpunkt 1) und <b>Cook-Distanz</b> D (wie sehr sich die Gerade ohne den
Punkt änderte; auffällig über 4/n). Auffällige Werte sind fett und farbig
hinterlegt, ihr Tooltip sagt warum, und das Residuendiagramm hebt dieselben
Punkte hervor. Der Reiter „Normal-Q-Q“ zeigt die stud. Residuen gegen die
Quantile der Normalverteilung: liegen sie nahe der roten Linie, sind die
Residuen etwa normalverteilt.</p>

<h3>Paare ausschließen (Strg+E)</h3>
<p>Ein auffälliges Paar lässt sich von der Rechnung ausschließen, ohne es zu
löschen: Zeilen wählen, dann „Paar ausschließen“ im Menü „Bearbeiten“ oder im
Kontextmenü der Tabelle (Strg+E). Die Zeile bleibt stehen, durchgestrichen und
grau, und lässt sich weiter bearbeiten; „Paar einbeziehen“ (wieder Strg+E)
nimmt sie zurück. „Rechnen“ liest nur die einbezogenen Zeilen, n ist ihre
Zahl, und mindestens 3 müssen es sein. Im Diagramm erscheinen ausgeschlossene
Paare als hohle graue Kreise, in der Residuentabelle mit ihrem Abstand zur
Geraden der übrigen Paare und dem Vermerk „ausgeschlossen“. Kennzahlen, Kopie
und Bericht nennen die ausgeschlossenen Paare. „Rücksetzen“ bezieht alle Zeilen
wieder ein; beides lässt sich rückgängig machen. Beim Speichern kommt eine
Spalte „ausgeschlossen“ (1 oder 0) hinzu, die beim Öffnen wieder gelesen
wird.</p>
<p>
„Konfidenzband anzeigen“ im Kontextmenü des Diagramms zeichnet das
95-%-Konfidenzband der Geraden.</p>

<h3>Kalibrierung (Strg+K)</h3>
<p>Die Kennzahlen eines Kalibrierverfahrens, wie DIN 32645 und DIN 38402-51
(gleich ISO 8466-1) sie verlangen, für die gewöhnliche Gerade (keine Gewichtung,
mit Achsenabschnitt). <b>Das Programm nennt die Steigung a und den
Achsenabschnitt b; die Normen schreiben b für die Steigung.</b> Einstellungen:
Irrtumswahrscheinlichkeit α (0,1 %, 1 %, 5 %), k für die Bestimmungsgrenze
(der Kehrwert der relativen Ergebnisunsicherheit: k = 3 heißt 33,3 %),
Messungen je Probe m, und wahlweise Leerwerte (Messwerte von Blindproben, durch
„;“ getrennt oder aus einer Tabellenspalte eingefügt) und der Messwert der Probe
(leer: das y des unteren Rechners). Leerwerte und Messwert gehören zu ihren
Daten: Öffnen einer anderen Datei, ein eingefügter Block von Paaren und
„Rücksetzen“ leeren sie.</p>
<ul>
<li><b>Reststandardabweichung s_y</b>: syx, die Streuung der Messwerte um die
Gerade (DIN 38402-51).</li>
<li><b>Verfahrensstandardabweichung s_x0</b> = s_y/|a|: die Streuung in
Konzentrationseinheiten (DIN 38402-51).</li>
<li><b>Verfahrensvariationskoeffizient V_x0</b> = s_x0/x̄ · 100 %: sie im
Verhältnis zur Mitte des Arbeitsbereichs (DIN 38402-51).</li>
<li><b>Nachweisgrenze x_NG</b> = s_x0 · t(n−2; 1−α) · √(1/m + 1/n + x̄²/Qx),
t einseitig: der kleinste Gehalt, der sich von null unterscheiden lässt
(DIN 32645, Kalibriergeradenmethode); mit Leerwerten zusätzlich
<b>x_NG (Leerwertmethode)</b> = s_L/|a| · t(n_L−1; 1−α) · √(1/m + 1/n_L).</li>
<li><b>Erfassungsgrenze x_EG</b> = 2 · x_NG: der Gehalt, der mit der
Wahrscheinlichkeit 1 − α nachgewiesen wird (DIN 32645).</li>
<li><b>Bestimmungsgrenze x_BG</b>: der Gehalt x, dessen Vertrauensbereich
höchstens x/k breit ist, x = k · s_x0 · t(n−2; 1−α/2) · √(1/m + 1/n + (x − x̄)²/Qx),
genau als Lösung der quadratischen Gleichung (DIN 32645).</li>
<li><b>Kritischer Wert der Messgröße y_k</b> = b + s_y · t(n−2; 1−α) ·
√(1/m + 1/n + x̄²/Qx): das Signal, ab dem ein Gehalt nachgewiesen ist
(DIN 32645; x_NG = (y_k − b)/a).</li>
<li><b>Nichtzentralitätsparameter δ</b> und <b>Erfassungsgrenze nach ISO 11843-2</b>
= δ · s_x0 · √(1/m + 1/n + x̄²/Qx): δ ist der genaue Wert der nichtzentralen
t-Verteilung, bei dem ein Gehalt mit der Wahrscheinlichkeit 1 − β erfasst wird
(hier β = α); DIN 32645 nähert ihn mit 2·t.</li>
<li><b>Arbeitsbereich</b>: vom größeren von kleinstem Standard und x_BG bis zum
größten Standard.</li>
<li><b>Vertrauensbereich</b> zum y des unteren Rechners als Mittel aus m Messungen:
x̂ ± s_x0 · t(n−2; 1−α/2) · √(1/m + 1/n + (y − ȳ)²/(a²·Qx)), die Näherung der
Norm (DIN 38402-51); ab g = (t-Quantil/t-Wert)² = 0,1 ist sie ungenau, das genaue
Intervall steht in „Kennzahlen und Intervalle“.</li>
<li><b>Standardunsicherheit u(x̂)</b> = Vertrauensbereich / t(n−2; 1−α/2) und
<b>erweiterte Unsicherheit U</b> = 2 · u (Eurachem/CITAC-Leitfaden, Beispiel A5);
<b>Ergebnis nach DIN 32645</b>: „nicht nachgewiesen (&lt; x_NG)“, „nachgewiesen,
nicht bestimmbar (&lt; x_BG)“ oder x̂ ± Vertrauensbereich, mit „außerhalb des
Arbeitsbereichs“, wo x̂ dort nicht liegt.</li>
<li><b>Mandel-Test</b> (DIN 38402-51, ISO 8466-1), ab 4 Paaren: passt eine
quadratische Funktion signifikant besser? Prüfwert PW = DS²/s_y2² mit
DS² = (n−2)·s_y1² − (n−3)·s_y2², verglichen mit F(1; n−3; 99 %).</li>
<li><b>Anpassungstest</b> bei Wiederholmessungen: die Abweichung der
Gruppenmittel von der Geraden gegen die Streuung innerhalb der Gruppen,
F = (SS_LOF/(c−2)) / (SS_PE/(n−c)), c verschiedene x, mit p-Wert, geprüft bei 99 %.</li>
<li><b>Varianzhomogenität</b> (DIN 38402-51, ISO 8466-1): mindestens zwei
Messungen am kleinsten und am größten x; PW = s²_max/s²_min gegen
F(n₁−1; n₂−1; 99 %). Inhomogene Varianzen sprechen für eine gewichtete
Kalibrierung (Auswertung ▸ Gewichtung).</li>
<li><b>Linearität nach ISO 8466-1:2021</b>: die Steigungen zwischen benachbarten
Stufen (aus den Mitteln ihrer Messwerte) und die Verhältnisse y/x (wo x &gt; 0),
jede gegen ±10 % ihres Medians (die Toleranz ist eine Einstellung); die Zeile
nennt die Stufen außerhalb des Bandes.</li>
<li><b>Grubbs-Test</b> auf Ausreißer bei mindestens 3 Leerwerten und bei jedem x
mit mindestens 3 Messungen: G = max|v − v̄|/s gegen den genauen kritischen Wert
((n − 1)/√n) · √(t²/(n − 2 + t²)), t = t(n−2; 1 − α/(2n)); die Zeile nennt den
Wert.</li>
</ul>
<p>Unter der Tabelle stehen Hinweise zur Anlage der Kalibrierung: weniger als 5
Stufen, oder ein höchster Standard über 10 · x_NG.</p>
<p>„Kalibrierung kopieren“ legt die Tabelle tabulatorgetrennt in die
Zwischenablage, wie jede Auswertung mit den Zeilen davor, von denen die Zahlen
abhängen (Auswertung, Datum, Modell, n mit den ausgeschlossenen Paaren, die
Einstellungen und das gemessene y); der Bericht enthält sie auf einer eigenen Seite, solange das
Fenster offen ist.</p>

<h4>Quadratische Kalibrierfunktion (ISO 8466-2)</h4>
<p>Findet der Mandel-Test die Gerade „nicht linear“, bietet das Fenster die
quadratische Kalibrierfunktion y = c₀ + c₁·x + c₂·x² mit einem Klick an
(„Kalibrierfunktion“ in den Einstellungen; die Wahl steht in der Kopie und im
Bericht). Sie braucht mindestens 4 Paare mit 3 verschiedenen x.</p>
<ul>
<li><b>Koeffizienten c₀, c₁, c₂</b>: die exakte Lösung der Normalgleichungen.</li>
<li><b>Reststandardabweichung s_y</b> mit N − 3 Freiheitsgraden.</li>
<li><b>Empfindlichkeit E</b> = c₁ + 2·c₂·x̄, die Steigung in der Mitte des
Arbeitsbereichs; <b>s_x0</b> = s_y/|E|, <b>V_x0</b> = s_x0/x̄ · 100 %.</li>
<li><b>x̂ zum gemessenen y</b> des unteren Rechners: die Lösung von
c₀ + c₁x + c₂x² = y zwischen dem kleinsten und dem größten x (die andere Lösung
ist keine Antwort; liegt keine im Arbeitsbereich, sagt die Zeile es), und der
<b>Vertrauensbereich</b> für das Mittel aus m Messungen:
x̂ ± t(N−3; 1−α/2) · s_y/|c₁ + 2c₂x̂| · √(1/m + h(x̂)), h(x̂) der Hebelwert von
(1, x̂, x̂²) unter der quadratischen Anpassung (dieselbe Größe wie die
geschlossene Form der Norm). Reicht das Intervall über den Scheitel, ist es
nicht definiert.</li>
<li>Der Mandel-Test und die Varianzhomogenität stehen darunter wie bei der
Geraden.</li>
</ul>

<h4>Standardaddition (DIN 32633)</h4>
<p>Das zweite Verfahren im Fenster, für Proben, deren Matrix das Signal
verändert: x ist die zugegebene Menge des Analyten (eine Konzentration oder das
Volumen einer Standardlösung), y das Signal; das Paar ohne Zugabe ist ein Paar
wie die anderen. Die Irrtumswahrscheinlichkeit hat hier ihren eigenen Wert,
5 % zu Beginn.</p>
<ul>
<li><b>Gehalt in der Messlösung x_E</b> = b/a: der Betrag des Schnittpunkts der
Geraden mit der x-Achse.</li>
<li><b>Standardabweichung s_xE</b> = (s_y/|a|) · √(1/n + ȳ²/(a²·Qx)) (DIN 32633).
Ein Term 1/m wie bei der externen Kalibrierung gehört nicht hinein: die Probe ist
in jedem Paar gemessen.</li>
<li><b>Vertrauensbereich (linearisiert)</b> = x_E ± t(n−2; 1−α/2) · s_xE.</li>
<li><b>Vertrauensbereich (exakt, Fieller)</b>: alle θ mit
(b − θ·a)² ≤ t² · s_y² · (1/n + (θ + x̄)²/Qx), das genaue Intervall für das
Verhältnis b/a; ist die Steigung auf dem Niveau nicht signifikant, ist es
unbeschränkt, und das Fenster sagt es.</li>
<li><b>Gehalt in der Probe</b>, wo Felder der Rückrechnung ausgefüllt sind:
x_E · c(Standard) / V(Aliquot) · V(Probelösung) / Einwaage, leere Felder zählen
nicht; beide Intervalle ebenso umgerechnet. Die Einheiten sind die
eingegebenen.</li>
</ul>
<p>Unter der Tabelle stehen Warnungen: bei weniger als drei Zugabestufen, und
wo die höchste Zugabe kleiner als der geschätzte Gehalt ist (die Extrapolation
reicht dann weiter als die Zugaben). Die Zahlen der Rückrechnung gehören zu ihrer
Probe: Öffnen einer anderen Datei und „Rücksetzen“ leeren sie.</p>

<h3>Methodenvergleich (Strg+M)</h3>
<p>Zwei Methoden messen dieselben Proben: x ist Methode 1 (die Referenz), y
Methode 2 (die neue). Beide Spalten tragen Fehler, darum ist die gewöhnliche
Gerade hier nicht die richtige; das Fenster zeigt drei Verfahren mit den
Konventionen, denen es folgt. Ausgeschlossene Paare bleiben draußen; Gewichtung
und Nullpunkt der Hauptrechnung gelten hier nicht.</p>
<ul>
<li><b>Deming-Regression</b> mit λ = σ²_x / σ²_y (der Fehler von Methode 1 über
dem von Methode 2), eingegeben als die beiden Standardabweichungen oder als
Variationskoeffizienten (dann bei x̄ und ȳ umgerechnet); beide Felder leer heißt
gleiche Fehler, λ = 1, die orthogonale Regression.
a = (λ·Syy − Sxx + √((λ·Syy − Sxx)² + 4λ·Sxy²)) / (2λ·Sxy), b = ȳ − a·x̄.
Standardfehler nach dem Jackknife (jedes Paar einmal weggelassen), Intervalle
Schätzwert ± t(n−2) · SE, wie MedCalc, Analyse-it, NCSS und R mcr sie
rechnen.</li>
<li><b>Passing–Bablok</b> (1983): der verschobene Median aller paarweisen
Steigungen (gleiche Punkte und Steigungen von genau −1 zählen nicht, gleiche x
als ±∞), verschoben um die Zahl K der Steigungen unter −1; b ist der Median von
y − a·x. Das Konfidenzintervall der Steigung liegt bei den Rängen
M₁ = round((N − C)/2) und M₂ = N − M₁ + 1 (plus K), C = z(1−α/2) ·
√(n(n−1)(2n+5)/18), nach der Regel des Aufsatzes; die Regel nach CLSI EP09 und
R mcr nimmt je einen Rang weiter innen. Die Mediane sind exakt. Der
Cusum-Test prüft die Linearität bei 5 %: die Punkte über der Geraden zählen
√(L/l), die darunter −√(l/L) (l darüber, L darunter), in der Reihenfolge ihrer
Projektion auf die Gerade; linear, solange max |cusum| ≤ 1,36 · √(L + 1). Die
Methode setzt eine positive Korrelation voraus; fehlt sie, sagt das Fenster
es.</li>
<li><b>Bland–Altman</b> (1986): die Differenzen y − x (oder das Verhältnis y/x
oder die prozentuale Differenz 100·(y − x)/Mittel) gegen die Mittel der beiden,
der Bias d̄ mit seinem t-Intervall, die Standardabweichung s, die
Übereinstimmungsgrenzen d̄ ± z(0,975) · s mit z(0,975) = 1,959964 (1,96 und 2
als Wahl, wie andere Programme rechnen) und deren ungefähre Intervalle
± t · s · √(3/n).</li>
<li><b>Ergebnis</b> je Gerade: halten die Intervalle a = 1 und b = 0, ist kein
systematischer Unterschied nachweisbar; sonst nennt die Zeile den konstanten
(b ≠ 0) oder proportionalen (a ≠ 1) Unterschied.</li>
</ul>
<p>Die Reiter unter der Tabelle zeigen die Paare mit der Geraden y = x (schwarz),
Deming (blau) und Passing–Bablok (grün), und das Bland–Altman-Diagramm; ein Punkt
unter dem Zeiger nennt sein Paar. Der Bericht enthält die Tabelle und beide
Diagramme auf einer eigenen Seite, solange das Fenster offen ist.</p>

<h3>Meldungen</h3>
<table cellspacing="4">
<tr><td>„'…' ist kein gültiger Gleitkommawert“</td><td>Der Text ist keine Zahl
(auch eine leere Zelle); die Zelle wird danach gewählt.</td></tr>
<tr><td>„Gleitkommadivision durch Null“</td><td>Alle x sind gleich (keine Steigung),
oder die Gerade ist waagerecht und hat zu einem y kein x.</td></tr>
<tr><td>„Ungültige Gleitkommaoperation“</td><td>Alle y sind gleich (rr ist 0/0),
oder alle x und die Kovarianz sind null.</td></tr>
<tr><td>„Gleitkommaüberlauf“</td><td>Ein Wert ist zu groß für eine Gleitkommazahl.</td></tr>
</table>
)";

}  // namespace

// The base class is built before text_, so this is already a valid parent when the browser is
// created. The browser is then a child of the dialog and is deleted with it; text_ and the pointer
// that Text() returns are borrowed and die with the window. The dialog itself belongs to parent,
// or to the caller when parent is null. The constructor neither shows the window nor makes it
// modal, which is left to the caller. Closing does not delete it either, as no delete-on-close
// attribute is set here: the same object can be shown again. Like every widget it needs a running
// QApplication and its thread.
HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), text_(new QTextBrowser(this)) {
    // The object name is an identifier, not a text for the user: findChild and style sheet
    // selectors such as #HelpWindow match it exactly, with upper and lower case. The compiler does
    // not connect it with the class name, so renaming the class leaves this string as it was, and
    // changing the string makes such lookups fail quietly, with a null pointer or a style rule
    // that no longer applies. For the same reason it must not be translated along with the title
    // below.
    setObjectName(QStringLiteral("HelpWindow"));
    // The title contains a dash outside ASCII. QStringLiteral turns it into UTF-16 at compile
    // time, so nothing is decoded at run time, but the compiler has to read the source as UTF-8 or
    // the dash comes out garbled. This differs from the help text, which is a narrow string and is
    // decoded explicitly in the next step. Setting the title here, before the window is first
    // shown, means the window manager never displays a default caption.
    setWindowTitle(QStringLiteral("Hilfe – Lineare Regression"));
    // fromUtf8 is given only a pointer, so it reads up to the terminating zero, and a zero byte
    // inside the text would cut the help short there. Malformed bytes become replacement
    // characters and raise no error. setHtml parses the string into the browser's document, so the
    // temporary QString may go at once. Qt's rich text knows only a subset of HTML and CSS and
    // runs no scripts; new markup should stay within headings, lists, simple tables and the like.
    // Line breaks in the source collapse to one space, so paragraphs can be wrapped freely, except
    // inside a word, where a gap would appear.
    text_->setHtml(QString::fromUtf8(HelpText));
    // By default a text browser follows a clicked link itself and replaces its page with the
    // target, which would leave the reader without the help and without a button here to return.
    // With this off, a click only emits anchorClicked, and this constructor connects nothing to
    // that signal. The present text contains no links, so the setting has no visible effect yet.
    // If a table of contents with jumps inside the page is ever added, those links stay inert too,
    // until a slot on anchorClicked calls scrollToAnchor with the fragment, for instance.
    text_->setOpenLinks(false);
    // Passing this to the constructor installs the layout on the dialog at once, so no setLayout
    // call follows. The dialog owns the layout, and the local pointer is needed only for the next
    // two calls. A widget takes one top-level layout: a second one created with the same parent is
    // refused with a warning, so further controls, such as a search field or a close button,
    // belong in this one, as widgets or nested layouts. The vertical direction has no effect while
    // there is a single item, but would place an addition above or below the text.
    auto* layout = new QVBoxLayout(this);
    // Left, top, right and bottom in that order. Without this the style's default margins would
    // leave a strip of window background around the browser, and the scroll bar would stand away
    // from the window's edge. The words still do not touch the border, because the text document
    // keeps a small margin of its own, which this call does not change. Controls added to this
    // layout later would also sit flush with the edge, so they would need a nested layout with its
    // own margins.
    layout->setContentsMargins(0, 0, 0, 0);
    // The browser is already a child of the dialog, so this changes no ownership; it only puts the
    // browser's geometry under the control of the layout. As the sole item it receives the full
    // area and follows each resize, and the lines are wrapped again to the new width. Without this
    // call the browser would still exist and hold the text, but would stay in the top left corner
    // at the small default size of an unmanaged child widget.
    layout->addWidget(text_);
    // An initial size in device-independent pixels, not a limit: the user can still enlarge or
    // shrink the window. Without an explicit size, Qt would derive one from the layout's size hint
    // when the window is first shown, and that hint does not reflect how long the text is. With
    // the margins at zero nearly the whole width of 560 goes to the text, less the frame and the
    // scroll bar; what exceeds the height of 620 is scrolled. It is set once here, so a size
    // chosen by the user survives closing and showing the same object again.
    resize(560, 620);
}
