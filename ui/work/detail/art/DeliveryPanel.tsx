/** "Entrega": the art sections, the reel video, the editable file and the approval footer. */
export function DeliveryPanel() {
  return null;
}
