import { html } from "../oauth/html.ts";

/** Where the payment stand-in lives; the secret of one checkout follows. */
export const CHECKOUT_PATH = "/storage/checkout/:token";

export const checkoutAddress = (base: string, token: string) => `${base}/storage/checkout/${token}`;

const STYLE = html`<style>
  body { margin: 0; min-height: 100vh; display: flex; align-items: center; justify-content: center;
         background: #f4f4f5; color: #18181b; font-family: system-ui, sans-serif; }
  main { width: 400px; max-width: calc(100vw - 32px); background: #fff; border-radius: 12px; padding: 24px;
         box-shadow: 0 10px 30px rgba(0,0,0,.08); }
  h1 { font-size: 18px; margin: 0 0 8px; }
  .notice { font-size: 13px; color: #92400e; background: #fef3c7; border-radius: 8px; padding: 8px 10px; margin: 0 0 16px; }
  .actions { display: flex; gap: 8px; margin-top: 16px; }
  form { margin: 0; flex: 1; }
  button { width: 100%; border: 1px solid #e4e4e7; background: #fff; border-radius: 8px; padding: 10px 12px; font: inherit; cursor: pointer; }
  button.confirm { background: #6d28d9; border-color: #6d28d9; color: #fff; }
</style>`;

function page(title: string, body: ReturnType<typeof html>): string {
  return html`<!doctype html>
<html lang="pt-BR">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${title}</title>
${STYLE}
</head>
<body>
<main>
${body}
</main>
</body>
</html>
`.text;
}

/** The stand-in for the card payment page: confirm or cancel one plan. */
export function checkoutPage(action: string, offer: { workspaceName: string; size: string; price: string }): string {
  return page(
    "Pagamento do armazenamento (simulação local)",
    html`<h1>Assinar armazenamento</h1>
<p class="notice">Simulação local para desenvolvimento e testes: nenhum provedor de pagamento é contatado e nenhum cartão é cobrado. Esta página só existe enquanto o servidor aceita conexões apenas desta máquina.</p>
<p><strong>${offer.workspaceName}</strong>: ${offer.size} por ${offer.price}/mês.</p>
<div class="actions">
<form method="post" action="${action}"><input type="hidden" name="decision" value="cancel"><button type="submit">Cancelar</button></form>
<form method="post" action="${action}"><input type="hidden" name="decision" value="confirm"><button type="submit" class="confirm">Confirmar</button></form>
</div>`,
  );
}

/** The end of a checkout with nowhere to send the payer back to. */
export function checkoutDonePage(text: string): string {
  return page("Pagamento do armazenamento", html`<h1>${text}</h1><p>Você já pode fechar esta página.</p>`);
}
