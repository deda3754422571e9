/** One art list of the card: the feed carousel or the story pictures. */
export function ArtSection(_props: { kind: "feed" | "story" }) {
  return null;
}
