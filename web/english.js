// The English reading of the console programs' French output, line beside line: the programs'
// French is a handful of phrases, each translated here once; numbers, signs and blanks are kept
// as they are. The output itself stays French.

// [French, English], the longer phrases first where one holds another.
const FRENCH_PHRASES = [
  ["Les quatre equations :", "The four congruences:"],
  ["Modulo produit=", "Product of the moduli ="],
  ["L'inverse de", "The inverse of"],
  ["factorielle", "factorial"],
  ["cumul=", "running sum ="],
  ["ERREUR", "ERROR"],
  [" est ", " is "],
];

export function englishLine(line) {
  let english = line;
  for (const [french, translated] of FRENCH_PHRASES) {
    english = english.split(french).join(translated);
  }
  return english;
}
