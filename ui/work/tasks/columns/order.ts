/**
 * Swaps the shown column at `index` with its neighbour in `direction` and
 * gives the whole list in the new order. Columns left out of the shown list
 * (SCHEDULED without the Instagram feature) keep their places, so the server
 * always receives every column.
 */
export function moveShown<T>(all: readonly T[], shown: readonly T[], index: number, direction: -1 | 1): T[] {
  const target = index + direction;
  if (index < 0 || index >= shown.length || target < 0 || target >= shown.length) return [...all];
  const reordered = [...shown];
  [reordered[index], reordered[target]] = [reordered[target]!, reordered[index]!];
  const shownSet = new Set(shown);
  let next = 0;
  return all.map((column) => (shownSet.has(column) ? reordered[next++]! : column));
}
