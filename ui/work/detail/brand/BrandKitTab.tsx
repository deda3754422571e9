/** "Brandkit": the card's client's logos, colours and fonts. */
export function BrandKitTab() {
  return null;
}
