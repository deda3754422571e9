import { createContext, useContext } from "react";

/** What the drawn custom blocks need from the page around the editor. */
export interface DocsBlockActions {
  /** Opens another docs page (a page-link block was clicked). */
  openPage: (pageId: string) => void;
}

export const DocsBlockContext = createContext<DocsBlockActions>({ openPage: () => undefined });

export function useDocsBlockActions(): DocsBlockActions {
  return useContext(DocsBlockContext);
}
