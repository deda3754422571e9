// @vitest-environment jsdom
import { cleanup, fireEvent, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, it } from "vitest";
import { setModuleLocale } from "../../../core/i18n/locale";
import { boardTask } from "../../tasks/testing";
import { CaptionField } from "./CaptionField";
import { detailValue, renderInDetail } from "./testing";

beforeEach(() => setModuleLocale("pt"));
afterEach(cleanup);

const field = () => screen.getByLabelText("Legenda da postagem") as HTMLTextAreaElement;

it("saves a changed caption once the field is left, cut to 2200 characters, with the counter turning amber past 2100", () => {
  const value = detailValue({ task: boardTask({ caption: "Antiga" }) });
  renderInDetail(<CaptionField />, value);
  fireEvent.blur(field());
  expect(value.update).not.toHaveBeenCalled();

  fireEvent.change(field(), { target: { value: "x".repeat(2100) } });
  expect(screen.getByTestId("caption-counter").textContent).toBe("2.100 / 2.200");
  expect(screen.getByTestId("caption-counter").className).not.toContain("amber");
  fireEvent.change(field(), { target: { value: "x".repeat(2300) } });
  expect(screen.getByTestId("caption-counter").textContent).toBe("2.200 / 2.200");
  expect(screen.getByTestId("caption-counter").className).toContain("amber");
  fireEvent.blur(field());
  expect(value.update).toHaveBeenCalledWith({ caption: "x".repeat(2200) }, "Legenda editada");
});

it("a designer reads the caption but cannot change it", () => {
  const value = detailValue({ role: "DESIGNER", canEdit: false, task: boardTask({ caption: "Pronta" }) });
  renderInDetail(<CaptionField />, value);
  expect(field().readOnly).toBe(true);
  fireEvent.change(field(), { target: { value: "Outra" } });
  fireEvent.blur(field());
  expect(value.update).not.toHaveBeenCalled();
});
