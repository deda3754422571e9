/** "Detalhes": people and dates, format and publication, summary. */
export function DetailsTab() {
  return null;
}
