/** "Briefing e ajustes": context, delivery and conversation. */
export function BriefingTab() {
  return null;
}
