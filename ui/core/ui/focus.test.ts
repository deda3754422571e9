// @vitest-environment jsdom
import { expect, it } from "vitest";
import { inFormControl, inTextField } from "./focus";

function element(html: string): Element {
  const holder = document.createElement("div");
  holder.innerHTML = html;
  return holder.firstElementChild!;
}

// Escape in a text field belongs to the field; Space on any control acts on the control.
it.each([
  ['<input type="text">', true, true],
  ["<input>", true, true],
  ['<input type="email">', true, true],
  ['<input type="search">', true, true],
  ['<input type="date">', true, true],
  ["<textarea></textarea>", true, true],
  ['<input type="checkbox">', false, true],
  ['<input type="radio">', false, true],
  ['<input type="button">', false, true],
  ['<input type="range">', false, true],
  ["<select><option>a</option></select>", false, true],
  ["<button>Ok</button>", false, false],
  ["<div>text</div>", false, false],
])("%s: text field %s, form control %s", (html, text, control) => {
  const target = element(html);
  expect([inTextField(target), inFormControl(target)]).toEqual([text, control]);
});

it("nothing focused is neither", () => {
  expect([inTextField(null), inFormControl(null)]).toEqual([false, false]);
});
